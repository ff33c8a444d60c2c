// SPDX-License-Identifier: GPL-2.0-or-later
// The one narrow interface to a machine: show a finished picture, deliver raw
// key presses, sound a frequency, tell and wait for time. Everything with
// meaning (drawing, the text screen, the key rules, the speaker's rules) is
// shared code above it; a device is small and mechanical.
#pragma once

#include <cstdint>
#include <string_view>

struct Screen;

// One key press as the keyboard gave it: a character, or (character 0) an
// extended key with its scan code. A device hands it to the program as one
// character or as two (0, then the scan code).
struct RawKey {
  uint8_t character = 0;
  uint8_t scanCode = 0;
};

// One event of a pointer (mouse or touch) over the picture, in picture
// pixels: 0..639 across, 0..479 down, whatever the window's size.
struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up };
  Kind kind = Kind::Move;
  int16_t x = 0, y = 0;
  bool operator==(const PointerEvent&) const = default;
};

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int weekday = 6;  // 0 is Sunday
  int hour = 12, minute = 0, second = 0, hundredths = 0;
};

class Device {
 public:
  virtual ~Device() = default;

  // Makes the screen visible; false when there is no display to open.
  virtual bool Open() = 0;
  // The program is about to wait: show the current picture if it changed.
  virtual void Show(const Screen& screen) = 0;

  // True when a character of the keyboard waits, the scan code of an extended
  // key whose 0 was taken included; never blocks.
  virtual bool KeyReady() = 0;
  // Waits for the next character and takes it: an extended key gives 0 and,
  // at the next call, its scan code, so the device sees when each is read.
  virtual uint8_t TakeKey() = 0;

  // True when a pointer event waits; never blocks. The game never asks, so
  // a device may drop pointer events nobody reads. Only the editor reads them.
  virtual bool PointerReady() { return false; }
  // Takes the next pointer event; only after PointerReady said one waits.
  virtual PointerEvent TakePointer() { return {}; }

  // Sounds hz on the speaker; 0 turns it off.
  virtual void Sound(int hz) = 0;

  virtual void Wait(int ms) = 0;
  // Milliseconds on the device's own monotonic clock.
  virtual int64_t NowMs() = 0;
  virtual LocalTime Clock() = 0;
  // A seed for the random numbers, taken from the clock.
  virtual uint32_t RandomSeed() = 0;

  // A data file has just been replaced: a device whose files live elsewhere
  // than on a disk makes the change last there before it returns. False when
  // it could not (that storage is full): the write fails as on a full disk.
  virtual bool Persist() { return true; }

  // The program reads a line of typed text (a name, a code) from now on, or
  // no longer: a device whose keyboard is on the screen shows it meanwhile.
  virtual void TextWanted(bool /*wanted*/) {}

  // The main menu waits for a key (true) or has it (false): a device keeps
  // presses that would quit there at once off its reflex buttons.
  virtual void MainMenuUp(bool /*up*/) {}

  // A link that holds a level is ready to be passed on: the device shows it
  // to the player (and offers to copy it) as it can.
  virtual void Share(std::string_view /*link*/) {}

  // An event worth noting ("tone 440", "mode graphics"); only the headless
  // device keeps them.
  virtual void Record(std::string_view /*event*/) {}
  // False when Record keeps nothing, so callers may skip building the event.
  virtual bool Recording() const { return true; }
};

// The device is told a line of text is wanted while this lives.
class TypingLine {
 public:
  explicit TypingLine(Device& device) : device_(device) { device_.TextWanted(true); }
  ~TypingLine() { device_.TextWanted(false); }
  TypingLine(const TypingLine&) = delete;
  TypingLine& operator=(const TypingLine&) = delete;

 private:
  Device& device_;
};
