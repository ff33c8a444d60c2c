// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/tape_recorder.h"

#include <cerrno>
#include <cstring>

namespace {
// Readings share a line up to about this width.
constexpr size_t kLineWidth = 72;
// Age is looked at only in EndLineIfOld, so a line can grow older while no call reaches it.
constexpr int64_t kLineAgeMs = 1000;

// A token: its letter and a number.
std::string LetterNumber(char letter, int64_t value) {
  std::string token(1, letter);
  token += std::to_string(value);
  return token;
}
}  // namespace

TapeFileSink::TapeFileSink(std::string path, std::string failure)
    : path_(std::move(path)), failure_(std::move(failure)) {}

TapeFileSink::~TapeFileSink() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TapeFileSink::Create() {
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) Fail(std::strerror(errno));
  return file_ != nullptr;
}

// Closing the file and clearing file_ turns every later Write into a no-op, which is how a failure
// ends the tape but not the game.
void TapeFileSink::Fail(const char* why) {
  if (!failed_) std::fputs((failure_ + path_ + ": " + why + "\n").c_str(), stderr);
  failed_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void TapeFileSink::Write(std::string_view text) {
  if (file_ == nullptr) return;
  // Flushing each time brings out a full disk here, while it can still be reported.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    Fail(std::strerror(errno));
  }
}

void TapeRecorder::Start(const Tape& header) {
  sink_.Write(TapeHeaderText(header));
  // Asks the wrapped device directly: the recorder's own NowMs would put a clock reading on the
  // tape that the program never took.
  lineStartMs_ = inner_.NowMs();
}

// At most one of the two runs is open, as KeyReady flushes one before it counts in the other.
// Three "no" answers, a "yes" and key 65 come out as "-3 k65".
void TapeRecorder::FlushRuns() {
  if (keyWaits_ > 0) {
    line_ += keyWaits_ == 1 ? std::string("+") : LetterNumber('+', keyWaits_);
    line_ += ' ';
    keyWaits_ = 0;
  }
  if (noKeys_ > 0) {
    line_ += noKeys_ == 1 ? std::string("-") : LetterNumber('-', noKeys_);
    line_ += ' ';
    noKeys_ = 0;
  }
}

void TapeRecorder::Token(std::string_view token) {
  // Pending answers were given before this token, so they must stand before it.
  FlushRuns();
  line_ += token;
  line_ += ' ';
  if (line_.size() >= kLineWidth) EndLine();
}

void TapeRecorder::EndLine() {
  FlushRuns();
  if (line_.empty()) return;
  // Every token ends in a space, so the last character is that space and can become the line's
  // end.
  line_.back() = '\n';
  sink_.Write(line_);
  line_.clear();
  lineStartMs_ = inner_.NowMs();
}

void TapeRecorder::EndLineIfOld() {
  if (!line_.empty() || noKeys_ > 0 || keyWaits_ > 0) {
    if (inner_.NowMs() - lineStartMs_ >= kLineAgeMs) EndLine();
  } else {
    // With nothing pending the start moves along, so idle time does not age the next line.
    lineStartMs_ = inner_.NowMs();
  }
}

void TapeRecorder::Check(StatePoint point, const std::function<TapeCheck()>& state) {
  // After Finish the ticks are no longer counted either, and nothing follows the end line.
  if (finished_ || !schedule_.Due(point)) return;
  TapeCheck check = state();
  check.tick = schedule_.Ticks();
  // Readings taken before the check must stand before it, as the replay meets them in that order.
  EndLine();
  sink_.Write(TapeCheckLine(check));
}

void TapeRecorder::Finish(std::string_view ended, TapeCheck check) {
  if (finished_) return;
  finished_ = true;
  check.tick = schedule_.Ticks();
  EndLine();
  sink_.Write(TapeCheckLine(check));
  sink_.Write("end " + std::string(ended) + "\n");
}

bool TapeRecorder::Open() {
  // If the call throws, Pass writes the stop mark and the result token below is never reached, so
  // the tape holds one or the other.
  const bool opened = Pass('o', [&] { return inner_.Open(); });
  Token(opened ? "o1" : "o0");
  return opened;
}

void TapeRecorder::Show(const Screen& screen) {
  Pass('v', [&] { inner_.Show(screen); });
}

bool TapeRecorder::KeyReady() {
  const bool ready = Pass('k', [&] { return inner_.KeyReady(); });
  if (ready) {
    // A "yes" that a take follows is written with the key.
    if (noKeys_ > 0) FlushRuns();
    ++keyWaits_;
  } else {
    if (keyWaits_ > 0) FlushRuns();
    ++noKeys_;
  }
  return ready;
}

uint8_t TapeRecorder::TakeKey() {
  // A take with no "yes" before it waits for the player: what came before is
  // put on the tape first (a scan code comes at once after its 0).
  if (keyWaits_ == 0 && !lastTakeWasZero_) {
    EndLine();
  } else {
    EndLineIfOld();
  }
  const int64_t before = inner_.NowMs();
  const uint8_t key = Pass('t', [&] { return inner_.TakeKey(); });
  const int64_t waitedMs = inner_.NowMs() - before;
  // The "k" form carries its own "yes", which is therefore taken off the count. If EndLineIfOld
  // has just written that "yes", the count is 0 and the key goes out as "t".
  const bool asked = keyWaits_ > 0 && noKeys_ == 0;
  if (asked) --keyWaits_;
  std::string token = LetterNumber(asked ? 'k' : 't', key);
  // Key 65 after a wait of 120 ms becomes "k65@120"; a key that came at once has no "@" part.
  if (waitedMs > 0) token += LetterNumber('@', waitedMs);
  Token(token);
  lastTakeWasZero_ = key == 0;
  return key;
}

void TapeRecorder::Sound(int hz) {
  Pass('s', [&] { inner_.Sound(hz); });
}

void TapeRecorder::Wait(int ms) {
  Pass('w', [&] { inner_.Wait(ms); });
  EndLineIfOld();
}

int64_t TapeRecorder::NowMs() {
  const int64_t now = Pass('m', [&] { return inner_.NowMs(); });
  Token(LetterNumber('m', now));
  return now;
}

LocalTime TapeRecorder::Clock() {
  const LocalTime t = Pass('c', [&] { return inner_.Clock(); });
  Token(TapeClockToken(t));
  return t;
}

uint32_t TapeRecorder::RandomSeed() {
  const uint32_t seed = Pass('r', [&] { return inner_.RandomSeed(); });
  Token(LetterNumber('r', seed));
  return seed;
}

bool TapeRecorder::Persist() {
  // The result is not put on the tape; a replay returns that of the device it wraps.
  return Pass('p', [&] { return inner_.Persist(); });
}

PointerEvent TapeRecorder::TakePointer() {
  const PointerEvent event = Pass('q', [&] { return inner_.TakePointer(); });
  Token(PointerToken(event));
  return event;
}
