// SPDX-License-Identifier: GPL-2.0-or-later
// A device that records: it passes every call to the device it wraps and
// writes each reading the program takes (the open result, seeds, answers to
// "is a key waiting?", keys, clock readings) to a tape as the game goes, with
// the state checks the program hands it. A tape that cannot be written never
// disturbs the game: one line on standard error, once, and no more tape.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "base/device.h"
#include "platform/common/tape_format.h"

// Where a tape's text goes, line by line.
class TapeSink {
 public:
  virtual ~TapeSink() = default;
  virtual void Write(std::string_view text) = 0;
};

// A tape file written as the game goes, each line handed to the system at
// once, so a killed game leaves a tape that replays to where it stopped.
class TapeFileSink : public TapeSink {
 public:
  // failure begins the one line of a failure, the path and the reason follow
  // ("vant02: tape not written: ").
  TapeFileSink(std::string path, std::string failure);
  ~TapeFileSink() override;
  TapeFileSink(const TapeFileSink&) = delete;
  TapeFileSink& operator=(const TapeFileSink&) = delete;
  // Creates (or empties) the file; false, with its one line, when it cannot.
  bool Create();
  void Write(std::string_view text) override;
  bool Failed() const { return failed_; }

 private:
  void Fail(const char* why);
  std::string path_, failure_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

class TapeRecorder : public Device {
 public:
  TapeRecorder(Device& inner, TapeSink& sink) : inner_(inner), sink_(sink) {}

  // Writes the header: the game version, the digests and the files at the start.
  void Start(const Tape& header);
  // The program passed a state point; a check is written where one is due.
  void Check(StatePoint point, const std::function<TapeCheck()>& state);
  // The program has ended: the last check and how it ended.
  void Finish(std::string_view ended, TapeCheck check);
  int64_t Ticks() const { return schedule_.Ticks(); }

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
  // Only a pointer event taken is written: where the program found none, the
  // readings after it stand in its place.
  bool PointerReady() override {
    return Pass('q', [&] { return inner_.PointerReady(); });
  }
  PointerEvent TakePointer() override;
  // What the program tells the device about itself passes straight on.
  void TextWanted(bool wanted) override { inner_.TextWanted(wanted); }
  void MainMenuUp(bool up) override { inner_.MainMenuUp(up); }
  void Share(std::string_view link) override { inner_.Share(link); }
  void Record(std::string_view event) override { inner_.Record(event); }
  bool Recording() const override { return inner_.Recording(); }

 private:
  // Runs a call of the wrapped device; a call that ends the program (the
  // window closed, a script ran out) is marked on the tape as it passes.
  // `letter` names the call on the tape, so the replay stops in the same one.
  template <typename Call>
  auto Pass(char letter, Call call) -> decltype(call()) {
    try {
      return call();
    } catch (...) {
      const char stop[] = {'x', letter, 0};
      Token(stop);
      EndLine();
      throw;
    }
  }
  void Token(std::string_view token);
  void FlushRuns();
  void EndLine();
  // Lines stay in memory at most about a second of the device's time.
  void EndLineIfOld();

  Device& inner_;
  TapeSink& sink_;
  CheckSchedule schedule_;
  uint32_t noKeys_ = 0;  // "no key waiting" answers not yet written
  uint32_t keyWaits_ = 0;
  std::string line_;
  int64_t lineStartMs_ = 0;
  bool lastTakeWasZero_ = false;
  bool finished_ = false;
};
