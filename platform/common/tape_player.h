// SPDX-License-Identifier: GPL-2.0-or-later
// A device that replays: it answers every reading from a tape (so the program
// passes through the recorded states on any machine, at any speed) and
// passes the picture, the speaker and the waits to the device it wraps. A
// state check that does not match, or a reading of another kind than the
// tape holds, stops the replay with one line naming the tick and what differs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/device.h"
#include "platform/common/tape_format.h"

// Thrown where the recorded device stopped the program (its window closed,
// its key script ran out).
struct TapeStop {};
// Thrown when a tape without its end has no reading left.
struct TapeRanOut {
  int64_t tick = 0;
};
// Thrown when the replay leaves the tape: the one line to report.
struct TapeMismatch {
  std::string report;
};
// Thrown when a person watching a replay presses a key that is no speed key.
struct ReplayStopped {};

class TapePlayer : public Device {
 public:
  // The slowest and the fastest pace of a watched replay, as powers of two.
  static constexpr int kSlowestShift = -3, kFastestShift = 3;

  // tapeName names the tape in reports.
  TapePlayer(Device& inner, const Tape& tape, std::string tapeName)
      : inner_(inner), tape_(tape), tapeName_(std::move(tapeName)) {}

  // A person watches: Home and End make the replay slower and faster (down
  // to 1/8, up to 8 times), any other key stops it; waits pass at that pace.
  void Watch() { watched_ = true; }
  int SpeedShift() const { return speedShift_; }

  // The program passed a state point; where the tape checks, it must agree.
  void Check(StatePoint point, const std::function<TapeCheck()>& state);
  // The program has ended: the tape's last check must agree and end there.
  void Finish(TapeCheck check);
  int64_t Ticks() const { return schedule_.Ticks(); }
  // True when every reading of the tape has been given.
  bool AtEnd() const { return next_ >= tape_.items.size(); }

  bool Open() override;
  void Show(const Screen& screen) override;
  bool KeyReady() override;
  uint8_t TakeKey() override;
  void Sound(int hz) override;
  void Wait(int ms) override;
  int64_t NowMs() override;
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
  bool Persist() override;
  // A pointer event waits where the tape took one next.
  bool PointerReady() override;
  PointerEvent TakePointer() override;
  // What the program tells the device about itself passes straight on.
  void TextWanted(bool wanted) override { inner_.TextWanted(wanted); }
  void MainMenuUp(bool up) override { inner_.MainMenuUp(up); }
  void Share(std::string_view link) override { inner_.Share(link); }
  void Record(std::string_view event) override { inner_.Record(event); }
  bool Recording() const override { return inner_.Recording(); }

 private:
  // The next reading, which must be of this kind; `asked` says what the
  // program asked for, for the report.
  const TapeItem& Take(char call, TapeItem::Kind kind, const char* asked);
  // Throws where the recorded device stopped the program in this call.
  void StopIfRecordedHere(char call);
  [[noreturn]] void Mismatch(const std::string& what) const;
  void WaitAtPace(int64_t ms);
  void LookAtWatcherKeys();

  Device& inner_;
  const Tape& tape_;
  std::string tapeName_;
  CheckSchedule schedule_;
  size_t next_ = 0;
  uint32_t usedOfRun_ = 0;
  bool watched_ = false;
  int speedShift_ = 0;
  int64_t owedUs_ = 0;  // waiting not yet done at a fast pace
};
