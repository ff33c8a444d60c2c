// vant02-headless: the whole program on the headless machine, from a key script.
#include <string>
#include <vector>

#include "app/headless_driver.h"

int main(int argc, char** argv) {
  return HeadlessMain(std::vector<std::string>(argv + 1, argv + argc));
}
