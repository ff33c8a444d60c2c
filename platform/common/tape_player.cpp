// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/tape_player.h"

#include <algorithm>

namespace {

// Replays a tape in place of a live device: each reading the program asks for goes through Take,
// which gives out tape_.items in order and insists that the kind asked for is the kind recorded.
// The calls share one cursor, next_, with usedOfRun_ counting within an item that stands for
// several answers. Output calls go to the wrapped device, after a look at whether the recorded run
// stopped there. Check and Finish compare the program's state with the checks held among the same
// items. A replay that cannot go on leaves by an exception.
const char* KindName(TapeItem::Kind kind) {
  switch (kind) {
    case TapeItem::Kind::NoKey:
    case TapeItem::Kind::KeyWaits:
      return "whether a key waits";
    case TapeItem::Kind::Take:
      return "a key";
    case TapeItem::Kind::Open:
      return "the screen's opening";
    case TapeItem::Kind::Seed:
      return "a random seed";
    case TapeItem::Kind::Monotonic:
      return "the monotonic clock";
    case TapeItem::Kind::Clock:
      return "the date and time";
    case TapeItem::Kind::Stop:
      return "the program's stop";
    case TapeItem::Kind::Check:
      return "a state check";
    case TapeItem::Kind::Pointer:
      return "a pointer event";
  }
  return "?";
}

std::string Position(int x, int y) {
  std::string text(1, '(');
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ')';
  return text;
}

}  // namespace

void TapePlayer::Mismatch(const std::string& what) const {
  throw TapeMismatch{tapeName_ + ": tick " + std::to_string(schedule_.Ticks()) + ": " + what};
}

const TapeItem& TapePlayer::Take(char call, TapeItem::Kind kind, const char* asked) {
  // A tape without an ending was cut, so running out is expected; on a complete tape it means the
  // program has left the recorded path.
  if (next_ >= tape_.items.size()) {
    if (tape_.ending.empty()) throw TapeRanOut{schedule_.Ticks()};
    Mismatch(std::string("the program asks for ") + asked + " after the tape's last reading");
  }
  // Comes before the kind test, so a stop in this same call ends the replay as recorded. A Stop
  // with another letter falls through and is reported as a mismatch.
  StopIfRecordedHere(call);
  const TapeItem& item = tape_.items[next_];
  // NoKey and KeyWaits both answer the same question, so either item will do; KeyReady looks at
  // the returned kind for the answer.
  const bool answer = kind == TapeItem::Kind::NoKey || kind == TapeItem::Kind::KeyWaits;
  const bool itemAnswer =
      item.kind == TapeItem::Kind::NoKey || item.kind == TapeItem::Kind::KeyWaits;
  if (!(answer ? itemAnswer : item.kind == kind)) {
    Mismatch(std::string("the program asks for ") + asked + " where the tape has " +
             KindName(item.kind));
  }
  // An item with count 3 answers three calls: two leave next_ in place, the third resets the count
  // and moves on.
  if (++usedOfRun_ >= item.count) {
    usedOfRun_ = 0;
    ++next_;
  }
  // The reference points into tape_.items, not at the cursor, so it still holds after next_ has
  // moved.
  return item;
}

void TapePlayer::StopIfRecordedHere(char call) {
  if (next_ < tape_.items.size() && tape_.items[next_].kind == TapeItem::Kind::Stop &&
      tape_.items[next_].value == call) {
    // The mark is stepped over before the throw, so AtEnd is true when the stop was the tape's
    // last item.
    ++next_;
    throw TapeStop{};
  }
}

namespace {

// What differs between the tape's check and the program's, or nothing.
std::string Difference(const TapeCheck& want, const TapeCheck& got) {
  // The tick comes first, as states of different ticks cannot be compared; the hashes come last,
  // as they cannot say what differs.
  if (want.tick != got.tick) return "the tape's check is of tick " + std::to_string(want.tick);
  if (want.level != got.level) {
    return "level " + std::to_string(got.level) + ", the tape has " + std::to_string(want.level);
  }
  if (want.x != got.x || want.y != got.y) {
    return "position " + Position(got.x, got.y) + ", the tape has " + Position(want.x, want.y);
  }
  if (want.diamonds != got.diamonds) {
    return "diamonds " + std::to_string(got.diamonds) + ", the tape has " +
           std::to_string(want.diamonds);
  }
  if (want.boardHash != got.boardHash) return "a cell of the board differs";
  if (want.stateHash != got.stateHash) return "the play state differs";
  return "";
}

}  // namespace

void TapePlayer::Check(StatePoint point, const std::function<TapeCheck()>& state) {
  // Due counts the tick even when no check falls, so this must run at every state point to stay in
  // step with the recorder.
  if (!schedule_.Due(point)) return;
  TapeCheck check = state();
  // The schedule's count replaces whatever tick the callback filled in, as the recorder does too.
  check.tick = schedule_.Ticks();
  // A tape cut short checks nothing after its last reading.
  if (next_ >= tape_.items.size() && tape_.ending.empty()) return;
  // The 0 is there because a state check is no device call and has no letter of its own.
  const TapeItem& item = Take(0, TapeItem::Kind::Check, "a state check");
  const std::string difference = Difference(tape_.checks[static_cast<size_t>(item.value)], check);
  if (!difference.empty()) Mismatch(difference);
}

void TapePlayer::Finish(TapeCheck check) {
  check.tick = schedule_.Ticks();
  if (next_ >= tape_.items.size()) {
    if (tape_.ending.empty()) throw TapeRanOut{schedule_.Ticks()};
    Mismatch("the tape has no final check");
  }
  const TapeItem& item = tape_.items[next_];
  // A run of key answers only partly used also leaves next_ on its item, and so counts as the tape
  // going on.
  if (item.kind != TapeItem::Kind::Check) Mismatch("the program ended where the tape goes on");
  const std::string difference = Difference(tape_.checks[static_cast<size_t>(item.value)], check);
  if (!difference.empty()) Mismatch("at the end " + difference);
  ++next_;
  if (next_ < tape_.items.size()) Mismatch("the program ended where the tape goes on");
}

bool TapePlayer::Open() {
  const TapeItem& item = Take('o', TapeItem::Kind::Open, "the screen's opening");
  // The wrapped device is opened for the picture and sound, but its own result is dropped: the
  // program gets the recorded one.
  inner_.Open();
  return item.value == 1;
}

void TapePlayer::Show(const Screen& screen) {
  StopIfRecordedHere('v');
  inner_.Show(screen);
}

void TapePlayer::LookAtWatcherKeys() {
  if (!watched_) return;
  while (inner_.KeyReady()) {
    const uint8_t c = inner_.TakeKey();
    // A 0 announces a scan code in the next take. Both must be taken together, or the scan code
    // would be read as a key of its own and stop the replay.
    const uint8_t scan = c == 0 ? inner_.TakeKey() : 0;
    constexpr uint8_t kHome = 71, kEnd = 79;
    if (c == 0 && scan == kHome) {
      speedShift_ = std::max(speedShift_ - 1, kSlowestShift);
    } else if (c == 0 && scan == kEnd) {
      speedShift_ = std::min(speedShift_ + 1, kFastestShift);
    } else {
      throw ReplayStopped{};
    }
  }
}

bool TapePlayer::KeyReady() {
  LookAtWatcherKeys();
  return Take('k', TapeItem::Kind::NoKey, "whether a key waits").kind == TapeItem::Kind::KeyWaits;
}

uint8_t TapePlayer::TakeKey() {
  LookAtWatcherKeys();
  const TapeItem& item = Take('t', TapeItem::Kind::Take, "a key");
  if (item.waitMs > 0) WaitAtPace(item.waitMs);
  return static_cast<uint8_t>(item.value);
}

void TapePlayer::Sound(int hz) {
  StopIfRecordedHere('s');
  inner_.Sound(hz);
}

void TapePlayer::WaitAtPace(int64_t ms) {
  if (!watched_) {
    // The cap keeps a very long recorded wait within an int.
    inner_.Wait(static_cast<int>(std::min<int64_t>(ms, 1 << 30)));
    return;
  }
  // Kept in microseconds so fast paces lose nothing: 10 ms at shift 3 is 1250 us, of which 1 ms is
  // waited now and 250 us stay owed. At shift -3 it is 80 ms, waited as 50 and 30.
  owedUs_ += speedShift_ >= 0 ? (ms * 1000) >> speedShift_ : (ms * 1000) << -speedShift_;
  // A long wait is cut into pieces so the speed keys are seen on the way.
  while (owedUs_ >= 1000) {
    const int64_t pieceMs = std::min<int64_t>(owedUs_ / 1000, 50);
    inner_.Wait(static_cast<int>(pieceMs));
    owedUs_ -= pieceMs * 1000;
    // A speed key seen here changes later waits only; what is already owed was scaled at the old
    // pace.
    LookAtWatcherKeys();
  }
}

void TapePlayer::Wait(int ms) {
  StopIfRecordedHere('w');
  LookAtWatcherKeys();
  WaitAtPace(ms);
}

int64_t TapePlayer::NowMs() {
  return Take('m', TapeItem::Kind::Monotonic, "the monotonic clock").value;
}

LocalTime TapePlayer::Clock() {
  const TapeItem& item = Take('c', TapeItem::Kind::Clock, "the date and time");
  return tape_.clocks[static_cast<size_t>(item.value)];
}

uint32_t TapePlayer::RandomSeed() {
  return static_cast<uint32_t>(Take('r', TapeItem::Kind::Seed, "a random seed").value);
}

bool TapePlayer::Persist() {
  StopIfRecordedHere('p');
  return inner_.Persist();
}

bool TapePlayer::PointerReady() {
  StopIfRecordedHere('q');
  // Only looks, without moving next_. A "no" leaves nothing on the tape, so the kind of the next
  // item is the whole answer.
  return next_ < tape_.items.size() && tape_.items[next_].kind == TapeItem::Kind::Pointer;
}

PointerEvent TapePlayer::TakePointer() {
  return PointerOfValue(Take('q', TapeItem::Kind::Pointer, "a pointer event").value);
}
