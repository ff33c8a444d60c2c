// The keyboard, speaker, time and random numbers of the console.
#include "platform/program_exit.h"
#include "view/console.h"

void Console::Present() {
  if (screen_.changed) device_.Show(screen_);
}

bool Console::KeyWaiting() {
  Present();
  if (pendingScan_ >= 0) return true;
  return device_.KeyReady();
}

uint8_t Console::GetKey() {
  Present();
  uint8_t c;
  if (pendingScan_ >= 0) {
    c = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
  } else {
    RawKey k = device_.TakeKey();
    if (k.character == 0) pendingScan_ = k.scanCode;
    c = k.character;
  }
  device_.Record("key " + std::to_string(c));
  return c;
}

void Console::Tone(int hz) {
  device_.Record("tone " + std::to_string(hz));
  if (hz < 19) return;
  soundingHz_ = hz;
  device_.Sound(hz);
}

void Console::Silence() {
  device_.Record("silence");
  soundingHz_ = 0;
  device_.Sound(0);
}

void Console::WaitMs(int ms) {
  Present();
  device_.Record("wait " + std::to_string(ms));
  device_.Wait(ms);
}

DateValue Console::Today() {
  const LocalTime t = device_.Clock();
  return DateValue{t.year, t.month, t.day, t.weekday};
}

TimeValue Console::TimeOfDay() {
  const LocalTime t = device_.Clock();
  return TimeValue{t.hour, t.minute, t.second, t.hundredths};
}

void Console::SeedRandom() { randomState_ = device_.RandomSeed() * 2654435761u + 1; }

int Console::RandomBelow(int n) {
  if (n < 1) return 0;
  // A 64-bit linear congruential generator; the high bits are the good ones.
  randomState_ = randomState_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<int>((randomState_ >> 33) % static_cast<uint64_t>(n));
}

void Console::EndProgram(int code) {
  device_.Record("exit " + std::to_string(code));
  throw ProgramExit{code, ""};
}
