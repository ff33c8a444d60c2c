// SPDX-License-Identifier: GPL-2.0-or-later
// The tape's own coding: what the recorder writes, the player gives back in
// the same order, runs and all; the files of the start travel byte for byte.
#include "platform/common/tape_format.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/common/tape_player.h"
#include "platform/common/tape_recorder.h"
#include "platform/headless/headless_device.h"

namespace {

class StringSink : public TapeSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  std::string text_;
};

Tape Header() {
  Tape tape;
  tape.gameVersion = "test";
  tape.levelSha = std::string(64, 'a');
  tape.descriptionSha = "none";
  std::string every;
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  tape.files = {TapeFile{"nas.dat", true, "1\r\n1\r\n%0A\n" + every},
                TapeFile{"KVOL2.SAV", false, ""}};
  return tape;
}

// The readings a program takes, in one order: polls, takes, clocks and seeds.
std::vector<int64_t> Readings(Device& d) {
  std::vector<int64_t> seen;
  seen.push_back(d.Open());
  seen.push_back(d.RandomSeed());
  for (int i = 0; i < 5; ++i) seen.push_back(d.KeyReady());
  seen.push_back(d.TakeKey());
  seen.push_back(d.KeyReady());
  seen.push_back(d.KeyReady());
  seen.push_back(d.TakeKey());
  seen.push_back(d.TakeKey());
  d.Wait(40);
  for (int i = 0; i < 300; ++i) seen.push_back(d.KeyReady());
  const LocalTime t = d.Clock();
  seen.insert(seen.end(),
              {t.year, t.month, t.day, t.weekday, t.hour, t.minute, t.second, t.hundredths});
  seen.push_back(d.NowMs());
  seen.push_back(d.TakeKey());
  return seen;
}

HeadlessOptions Script() {
  HeadlessOptions options;
  options.script = {KeyGroup{0, {RawKey{'a', 0}}}, KeyGroup{0, {RawKey{0, 77}}},
                    KeyGroup{1234, {RawKey{13, 0}}}};
  options.startClock = LocalTime{2026, 12, 24, 4, 18, 0, 0, 0};
  options.fixedSeed = true;
  options.seed = 4294967295u;
  return options;
}

TEST(TapeFormat, ThePlayerGivesBackWhatTheRecorderSaw) {
  HeadlessDevice live(Script());
  StringSink sink;
  TapeRecorder recorder(live, sink);
  recorder.Start(Header());
  const std::vector<int64_t> recorded = Readings(recorder);
  recorder.Finish("exit 0", TapeCheck{});

  // Runs and answers before a take are one token each.
  EXPECT_NE(sink.text_.find(" -300 "), std::string::npos) << sink.text_;
  EXPECT_NE(sink.text_.find("k97"), std::string::npos) << sink.text_;
  EXPECT_NE(sink.text_.find("t13@1194"), std::string::npos) << sink.text_;

  Tape tape;
  ASSERT_EQ(ParseTape(sink.text_, tape), "");
  EXPECT_EQ(tape.files[0].content, Header().files[0].content);
  EXPECT_EQ(tape.files[0].name, "nas.dat");
  EXPECT_FALSE(tape.files[1].present);
  EXPECT_EQ(tape.ending, "exit 0");

  HeadlessDevice elsewhere;  // no keys, another clock and seed
  TapePlayer player(elsewhere, tape, "t.tape");
  EXPECT_EQ(Readings(player), recorded);
  EXPECT_EQ(elsewhere.NowMs(), live.NowMs()) << "the waits for keys are the recorded ones";
  player.Finish(TapeCheck{});
  EXPECT_TRUE(player.AtEnd());
}

// The editor's reading: the pointer polled before the keys, each time.
std::vector<int64_t> PointerReadings(Device& d) {
  std::vector<int64_t> seen;
  while (seen.empty() || seen.back() != -'b') {
    if (d.PointerReady()) {
      seen.push_back(PointerValue(d.TakePointer()));
    } else if (d.KeyReady()) {
      seen.push_back(-d.TakeKey());
    } else {
      seen.push_back(-1000);
      d.Wait(10);
    }
  }
  return seen;
}

TEST(TapeFormat, PointerEventsComeBackWhereTheyWereTaken) {
  HeadlessOptions options;
  options.script = {KeyGroup{0, {RawKey{'a', 0}}},
                    KeyGroup{30,
                             {},
                             {PointerEvent{PointerEvent::Kind::Down, 639, 479},
                              PointerEvent{PointerEvent::Kind::Move, 0, 0},
                              PointerEvent{PointerEvent::Kind::Up, 5, 6}}},
                    KeyGroup{50, {RawKey{'b', 0}}}};
  HeadlessDevice live(options);
  StringSink sink;
  TapeRecorder recorder(live, sink);
  recorder.Start(Header());
  const std::vector<int64_t> recorded = PointerReadings(recorder);
  recorder.Finish("exit 0", TapeCheck{});
  EXPECT_NE(sink.text_.find("qd639,479 qm0,0 qu5,6"), std::string::npos) << sink.text_;

  Tape tape;
  ASSERT_EQ(ParseTape(sink.text_, tape), "");
  HeadlessDevice elsewhere;
  TapePlayer player(elsewhere, tape, "t.tape");
  EXPECT_EQ(PointerReadings(player), recorded);
}

TEST(TapeFormat, AReadingOfAnotherKindIsAMismatchNamingTheTick) {
  Tape tape;
  ASSERT_EQ(ParseTape(std::string(kTapeFormatLine) +
                          "\ngame t\nsha256 KVOL2.DAT none\nsha256 VANT02.TXT none\n"
                          "nofile NAS.DAT\nnofile KVOL2.SAV\nreadings\no1 r5 -3\nend exit 0\n",
                      tape),
            "");
  HeadlessDevice device;
  TapePlayer player(device, tape, "t.tape");
  EXPECT_TRUE(player.Open());
  try {
    player.TakeKey();
    FAIL() << "a take where the tape has a seed";
  } catch (const TapeMismatch& mismatch) {
    EXPECT_EQ(mismatch.report,
              "t.tape: tick 0: the program asks for a key where the tape has a random seed");
  }
}

TEST(TapeFormat, ALastLineWithoutItsEndIsDroppedAndTheTapeHasNoEnd) {
  Tape tape;
  const std::string head = std::string(kTapeFormatLine) +
                           "\ngame t\nsha256 KVOL2.DAT none\nsha256 VANT02.TXT none\n"
                           "nofile NAS.DAT\nnofile KVOL2.SAV\nreadings\no1 r5\n";
  ASSERT_EQ(ParseTape(head + "-3 t1", tape), "");
  EXPECT_EQ(tape.items.size(), 2u);
  EXPECT_TRUE(tape.ending.empty());
  HeadlessDevice device;
  TapePlayer player(device, tape, "t.tape");
  player.Open();
  player.RandomSeed();
  EXPECT_THROW(player.KeyReady(), TapeRanOut);
}

}  // namespace

namespace {

// A device that notes what the program tells it about itself.
class Listener : public HeadlessDevice {
 public:
  void TextWanted(bool wanted) override { told.push_back(wanted ? "text" : "no text"); }
  void MainMenuUp(bool up) override { told.push_back(up ? "menu" : "no menu"); }
  std::vector<std::string> told;
};

// Behind a tape the window must still hear that the main menu is up (the
// pad's Back quits there otherwise) and the page that a line is typed (the
// phone's keyboard comes up then).
TEST(TapeFormat, WhatTheProgramTellsTheDevicePassesThroughBothTapeDevices) {
  Listener live;
  StringSink sink;
  TapeRecorder recorder(live, sink);
  Tape tape;
  TapePlayer player(live, tape, "t.tape");
  for (Device* d : {static_cast<Device*>(&recorder), static_cast<Device*>(&player)}) {
    d->MainMenuUp(true);
    d->TextWanted(true);
  }
  EXPECT_EQ(live.told, (std::vector<std::string>{"menu", "text", "menu", "text"}));
}

}  // namespace

// The clock and check lines are written as printf wrote them for every tape
// before: the same characters for any value, signs and widths and all.
TEST(TapeFormat, ClockAndCheckLinesAreWrittenAsPrintfWritesThem) {
  const auto printed = [](const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return std::string(text);
  };
  const int numbers[] = {
      0,     1,      7,  9,  10,  59,  99,   100,   999,     1000,       1996,           9999,
      10000, 123456, -1, -9, -10, -99, -999, -1000, -123456, 2147483647, -2147483647 - 1};
  for (const int n : numbers) {
    const LocalTime t{n, n, n, n, n, n, n, n};
    EXPECT_EQ(TapeClockToken(t),
              printed("c%04d-%02d-%02d/%d/%02d:%02d:%02d.%02d", n, n, n, n, n, n, n, n));
    for (const int64_t tick : {int64_t{n}, int64_t{n} * int64_t{4000000000}}) {
      const auto hash = static_cast<uint32_t>(n) * 2654435761u;
      const TapeCheck check{tick, n, n, n, n, hash, static_cast<uint32_t>(n)};
      EXPECT_EQ(TapeCheckLine(check),
                printed("check %lld %d %d %d %d %08x %08x\n", static_cast<long long>(tick), n, n, n,
                        n, hash, static_cast<uint32_t>(n)));
    }
  }
}
