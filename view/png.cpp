#include "view/png.h"

bool WritePng(const std::string&, const uint8_t*, int, int) { return false; }
bool ReadPng(const std::string&, std::vector<uint8_t>&, int&, int&) { return false; }
