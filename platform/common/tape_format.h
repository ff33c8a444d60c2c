// SPDX-License-Identifier: GPL-2.0-or-later
// A tape: what a program read from its device, in order, with the files it
// started from and checks of the play state on the way, as plain text.
// Written by the tape recorder, read here whole before a replay starts, so a
// malformed tape is refused before anything runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/device.h"

inline constexpr std::string_view kTapeFormatLine = "VANT02 TAPE 1";
// Far above an hour of play (well under 1 MiB); a larger file is no tape.
inline constexpr size_t kMaxTapeBytes = size_t{16} << 20;
// A state check every this many ticks, besides every level start and the end.
inline constexpr int64_t kTicksPerCheck = 100;

// Where the program passes a point the tape checks the play state at.
enum class StatePoint { LevelStart, TickEnd };

// A short account of the play state: what a report names, and two hashes
// that catch any other difference.
struct TapeCheck {
  int64_t tick = 0;
  int level = 0, x = 0, y = 0, diamonds = 0;
  uint32_t boardHash = 0, stateHash = 0;
};

// A data file as it was when the recording started.
struct TapeFile {
  std::string name;  // as it was spelt in the game folder
  bool present = false;
  std::string content;
};

// One reading the program took, or a mark in the stream.
struct TapeItem {
  enum class Kind : uint8_t {
    NoKey,      // "is a key waiting?" answered no, `count` times
    KeyWaits,   // answered yes, `count` times
    Take,       // a key character taken (`value`), after `waitMs` of waiting
    Open,       // the device opened (`value` 1) or not (0)
    Seed,       // a random seed
    Monotonic,  // a reading of the monotonic clock
    Clock,      // a wall-clock reading: clocks[value]
    Stop,       // the device stopped the program in this call (`value`: its letter)
    Check,      // a state check: checks[value]
    Pointer,    // a pointer event taken: PointerValue of it in `value`
  };
  Kind kind = Kind::NoKey;
  uint32_t count = 1;
  int64_t value = 0;
  int64_t waitMs = 0;
};

// A pointer event packed into one value, and back.
int64_t PointerValue(const PointerEvent& event);
PointerEvent PointerOfValue(int64_t value);
// The tape's token of a pointer event: "qd120,45" (d, m or u: down, move, up).
std::string PointerToken(const PointerEvent& event);

struct Tape {
  std::string gameVersion;
  // The language the game spoke ("en"); empty for Czech, the game's own. The
  // description's digest is of the description in that language.
  std::string language;
  std::string levelSha, descriptionSha;  // 64 hex digits, or "none"
  std::vector<TapeFile> files;           // the settings and the saved games
  std::vector<TapeItem> items;
  std::vector<LocalTime> clocks;
  std::vector<TapeCheck> checks;
  // How the recorded run ended ("exit 0", "script", "timeout"); empty when
  // the tape stops without its end (the program was killed, the file cut).
  std::string ending;
};

// The tape's files by the names the game folder uses for them.
inline constexpr std::string_view kTapeLevelFile = "KVOL2.DAT";
inline constexpr std::string_view kTapeDescriptionFile = "VANT02.TXT";
inline constexpr std::string_view kTapeSettingsFile = "NAS.DAT";
inline constexpr std::string_view kTapeSavedGamesFile = "KVOL2.SAV";

// Reads a whole tape; the error is one line ("line N: what is wrong"), empty
// when the tape is sound.
std::string ParseTape(std::string_view text, Tape& tape);

// The header lines, up to and including the line that starts the readings.
std::string TapeHeaderText(const Tape& tape);
std::string TapeCheckLine(const TapeCheck& check);
std::string TapeClockToken(const LocalTime& t);

// Counts ticks and says where a state check falls, the same for the
// recorder and the player.
class CheckSchedule {
 public:
  // True when a check belongs at this point; counts the tick first.
  bool Due(StatePoint point) {
    if (point == StatePoint::LevelStart) return true;
    ++ticks_;
    return ticks_ % kTicksPerCheck == 0;
  }
  int64_t Ticks() const { return ticks_; }

 private:
  int64_t ticks_ = 0;
};
