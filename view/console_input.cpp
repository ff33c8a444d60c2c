// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard, speaker, time and random numbers of the console.
#include "base/program_exit.h"
#include "view/console.h"

void Console::Present() {
  if (screen_.changed) device_.Show(screen_);
}

bool Console::KeyWaiting() {
  Present();
  return device_.KeyReady();
}

uint8_t Console::GetKey() {
  Present();
  const uint8_t c = device_.TakeKey();
  if (device_.Recording()) device_.Record("key " + std::to_string(c));
  return c;
}

void Console::Tone(int hz) {
  if (device_.Recording()) device_.Record("tone " + std::to_string(hz));
  // The speaker's divisor for such a tone would not fit its counter.
  if (hz < 19) return;
  soundingHz_ = hz;
  device_.Sound(hz);
}

void Console::Silence() {
  if (device_.Recording()) device_.Record("silence");
  soundingHz_ = 0;
  device_.Sound(0);
}

void Console::WaitMs(int ms) {
  Present();
  if (device_.Recording()) device_.Record("wait " + std::to_string(ms));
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

void Console::SeedRandom() {
  // Spread the seed over all 64 bits, so nearby clock readings give unrelated runs.
  uint64_t z = device_.RandomSeed() + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  randomState_ = z ^ (z >> 31);
}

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
