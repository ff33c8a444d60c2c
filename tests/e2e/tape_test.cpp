// SPDX-License-Identifier: GPL-2.0-or-later
// Tapes end to end: a headless run recorded with --record replays to the same
// dump and trace; a tape that was tampered with is caught at the tick where
// it goes wrong; a malformed tape or one for another level file is refused in
// one line before anything runs; a tape cut short replays to where it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "tape_kit.h"

namespace {

constexpr int kMismatchExitCode = 70;
constexpr int kBadTapeExitCode = 65;

size_t LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A recorded solution of a shipped level: the live run and its tape.
struct Recorded {
  TempFolder folder;
  HeadlessRun live;
  std::string tapePath;
  std::string tape;
};

void Record(Recorded& r, const std::string& keys, const std::string& settings) {
  if (!r.folder.Has("KVOL2.DAT")) PutShippedFiles(r.folder);
  if (!settings.empty()) r.folder.Write("NAS.DAT", settings);
  r.tapePath = r.folder.File("run.tape");
  r.live =
      RunHeadless(r.folder.Path(), keys,
                  {"--record", r.tapePath, "--seed", "1996", "--clock", "2026-12-24T18:00:00"});
  r.tape = ReadWholeFile(r.tapePath);
}

// The ticks of the tape's state checks, and the line of each.
struct CheckLine {
  size_t line = 0;
  long tick = 0;
};
std::vector<CheckLine> Checks(const std::vector<std::string>& lines) {
  std::vector<CheckLine> checks;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("check ", 0) == 0) checks.push_back({i, std::stol(lines[i].substr(6))});
  }
  return checks;
}

// The tick a mismatch report names ("...: tick N: ...").
long ReportedTick(const std::string& report) {
  const size_t at = report.find(": tick ");
  return at == std::string::npos ? -1 : std::stol(report.substr(at + 7));
}

class ShippedSolutionTape : public ::testing::TestWithParam<int> {};

TEST_P(ShippedSolutionTape, ReplaysToTheSameDumpAndTrace) {
  const int level = GetParam();
  Recorded r;
  Record(r, SolutionFromMenu(level), kNoFlightSettings);
  ASSERT_EQ(r.live.exitCode, 0) << r.live.standardError;
  ASSERT_NE(r.tape.find("\nend script\n"), std::string::npos) << r.tape.substr(0, 400);
  TempFolder source;
  PutShippedFiles(source);
  const HeadlessRun replay = RunReplay(r.tapePath, source.Path());
  EXPECT_EQ(replay.exitCode, r.live.exitCode) << replay.standardError;
  EXPECT_EQ(replay.standardError, r.live.standardError);
  EXPECT_EQ(replay.dump, r.live.dump);
  EXPECT_EQ(replay.trace, r.live.trace);
  EXPECT_FALSE(replay.dump.empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSolutionTape, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "level" + std::to_string(param.param);
                         });

// A tape changed in one place, and the range of ticks its report must name:
// after the last check that still held and at most at the next one.
struct Tampering {
  const char* name;
  // Changes the tape after check `after`; returns false when it found nothing to change.
  bool (*change)(std::vector<std::string>& lines, size_t from, size_t to);
  const char* differs;  // a part of the report
};

bool ChangeAKey(std::vector<std::string>& lines, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const size_t at = lines[i].find("k77");
    if (at != std::string::npos) {
      lines[i].replace(at, 3, "k72");
      return true;
    }
  }
  return false;
}

bool DropAReading(std::vector<std::string>& lines, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const size_t at = lines[i].find("k0 ");
    if (at != std::string::npos) {
      lines[i].erase(at, 3);
      return true;
    }
  }
  return false;
}

bool AlterAHash(std::vector<std::string>& lines, size_t, size_t to) {
  std::string& check = lines[to];
  char& last = check.back();
  last = last == '0' ? '1' : '0';
  return true;
}

TEST(Tapes, ATamperedTapeIsCaughtAtTheTickWhereItGoesWrong) {
  Recorded r;
  Record(r, SolutionFromMenu(3), kNoFlightSettings);
  ASSERT_EQ(r.live.exitCode, 0);
  const std::vector<std::string> lines = TapeLines(r.tape);
  const std::vector<CheckLine> checks = Checks(lines);
  // Between the third and the fourth check the player walks.
  ASSERT_GE(checks.size(), 5u);
  const CheckLine before = checks[2], after = checks[3];
  const Tampering cases[] = {
      {"one key changed", ChangeAKey, ""},
      {"one reading dropped", DropAReading, ""},
      {"one hash altered", AlterAHash, "the play state differs"},
  };
  TempFolder source;
  PutShippedFiles(source);
  for (const Tampering& c : cases) {
    std::vector<std::string> changed = lines;
    ASSERT_TRUE(c.change(changed, before.line + 1, after.line)) << c.name;
    TempFolder work;
    work.Write("changed.tape", JoinLines(changed));
    const HeadlessRun replay = RunReplay(work.File("changed.tape"), source.Path());
    EXPECT_EQ(replay.exitCode, kMismatchExitCode) << c.name << ": " << replay.standardError;
    EXPECT_EQ(LineCount(replay.standardError), 1u) << c.name << ": " << replay.standardError;
    EXPECT_NE(replay.standardError.find(work.File("changed.tape")), std::string::npos) << c.name;
    const long tick = ReportedTick(replay.standardError);
    EXPECT_GT(tick, before.tick) << c.name << ": " << replay.standardError;
    EXPECT_LE(tick, after.tick) << c.name << ": " << replay.standardError;
    EXPECT_NE(replay.standardError.find(c.differs), std::string::npos) << replay.standardError;
    EXPECT_EQ(replay.Field("ended"), "mismatch") << c.name;
  }
}

// Each malformed tape: one line, its exit code, no hang, and nothing run.
TEST(Tapes, AMalformedTapeIsRefusedInOneLineBeforeAnythingRuns) {
  Recorded r;
  Record(r, SolutionFromMenu(1), kNoFlightSettings);
  ASSERT_EQ(r.live.exitCode, 0);
  const std::string good = r.tape;
  const size_t readings = good.find("readings\n");
  ASSERT_NE(readings, std::string::npos);
  std::string junk(4096, '\0');
  std::mt19937 random(1996);
  for (char& c : junk) c = static_cast<char>(random());
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  std::string oversized = good.substr(0, readings + 9);
  while (oversized.size() <= (size_t{16} << 20)) oversized += std::string(8191, '-') + "\n";
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut inside its header", good.substr(0, good.find("sha256 VANT02.TXT") + 20)},
      {"cut before its readings", good.substr(0, readings)},
      {"oversized", oversized},
      {"another format version", replace("VANT02 TAPE 1", "VANT02 TAPE 2")},
      {"no format line", replace("VANT02 TAPE 1\n", "")},
      {"a bad digest", replace("sha256 KVOL2.DAT ", "sha256 KVOL2.DAT 12")},
      {"a key beyond a byte", replace("readings\n", "readings\no1 t256\n")},
      {"a seed beyond 32 bits", replace("readings\n", "readings\no1 r4294967296\n")},
      {"a month 13", replace("readings\n", "readings\no1 c2026-13-24/4/18:00:00.00\n")},
      {"a run of none", replace("readings\n", "readings\no1 -0\n")},
      {"a check beyond 16 bits", replace("check 0 1 ", "check 0 99999 ")},
      {"a file longer than its size", replace("file NAS.DAT 13", "file NAS.DAT 12")},
      {"an unknown reading", replace("readings\n", "readings\no1 z1\n")},
      {"binary junk", junk},
      {"junk after a sound header", good.substr(0, readings + 9) + junk},
      {"readings after its end", good + "t13\n"},
  };
  TempFolder source;
  PutShippedFiles(source);
  for (const auto& [name, text] : cases) {
    TempFolder work;
    work.Write("bad.tape", text);
    const HeadlessRun replay = RunReplay(work.File("bad.tape"), source.Path(), {}, 30);
    EXPECT_EQ(replay.exitCode, kBadTapeExitCode) << name << ": " << replay.standardError;
    EXPECT_EQ(LineCount(replay.standardError), 1u) << name << ": " << replay.standardError;
    EXPECT_NE(replay.standardError.find(work.File("bad.tape")), std::string::npos) << name;
    EXPECT_TRUE(replay.dump.empty()) << name << ": ran although refused";
  }
  const HeadlessRun zero = RunReplay("/dev/zero", source.Path(), {}, 30);
  EXPECT_EQ(zero.exitCode, kBadTapeExitCode) << zero.standardError;
  EXPECT_EQ(LineCount(zero.standardError), 1u) << zero.standardError;
}

TEST(Tapes, ATapeForAnotherLevelFileIsRefusedBeforeAnythingRuns) {
  Recorded r;
  Record(r, SolutionFromMenu(1), kNoFlightSettings);
  TempFolder other;
  PutShippedFiles(other);
  other.Write("kvol2.dat", WithLine(ShippedFile("KVOL2.DAT"), 0, "PPPP"));
  std::remove(other.File("KVOL2.DAT").c_str());
  const HeadlessRun replay = RunReplay(r.tapePath, other.Path());
  EXPECT_EQ(replay.exitCode, kBadTapeExitCode);
  EXPECT_EQ(LineCount(replay.standardError), 1u) << replay.standardError;
  EXPECT_NE(replay.standardError.find("another KVOL2.DAT"), std::string::npos)
      << replay.standardError;
  EXPECT_TRUE(replay.dump.empty());
}

// A killed game leaves a tape without its end: it replays up to where it
// stops, says so in one line, and writes what it reached.
TEST(Tapes, ATapeCutShortReplaysToWhereItStops) {
  Recorded r;
  Record(r, SolutionFromMenu(3), kNoFlightSettings);
  const std::vector<std::string> lines = TapeLines(r.tape);
  const std::vector<CheckLine> checks = Checks(lines);
  ASSERT_GE(checks.size(), 4u);
  // Cut in the middle of the line after the third check, as a kill would.
  std::string cut = JoinLines({lines.begin(), lines.begin() + checks[2].line + 1});
  cut += lines[checks[2].line + 1].substr(0, 3);
  TempFolder work, source;
  PutShippedFiles(source);
  work.Write("cut.tape", cut);
  const HeadlessRun replay = RunReplay(work.File("cut.tape"), source.Path());
  EXPECT_EQ(replay.exitCode, kBadTapeExitCode) << replay.standardError;
  EXPECT_EQ(LineCount(replay.standardError), 1u) << replay.standardError;
  EXPECT_NE(replay.standardError.find("without its end"), std::string::npos);
  EXPECT_EQ(replay.Field("ended"), "tape");
  EXPECT_EQ(replay.Field("level"), "3");
  EXPECT_GE(ReportedTick(replay.standardError), checks[2].tick);
}

// The tape carries the settings and saved games of its start: the replay
// meets the same files whatever the folder it is replayed from holds.
TEST(Tapes, TheStartingFilesTravelWithTheTape) {
  Recorded r;
  PutShippedFiles(r.folder);
  r.folder.Write("NAS.DAT", "1\r\n1\r\n0\r\n123\r\n");
  // A game saved in slot 1 by an earlier run.
  const HeadlessRun saving =
      RunHeadless(r.folder.Path(),
                  "Enter wait:3000 Right Right F2 wait:500 \"1tape\" Enter wait:500 \"q\" "
                  "wait:3000 Esc");
  ASSERT_EQ(saving.exitCode, 0) << saving.standardError;
  ASSERT_NE(r.folder.Read("kvol2.sav").find("tape"), std::string::npos);
  // The recorded run loads it.
  Record(r, "Enter wait:3000 F3 wait:500 \"1\" wait:2000 Down Down wait:500 \"q\" wait:3000 Esc",
         "");
  ASSERT_EQ(r.live.exitCode, 0) << r.live.standardError;
  EXPECT_NE(r.tape.find("file NAS.DAT 14\n|1%0D%0A\n"), std::string::npos) << r.tape.substr(0, 300);
  EXPECT_NE(r.tape.find("\nfile kvol2.sav "), std::string::npos);
  EXPECT_EQ(r.live.Field("playerX"), saving.Field("playerX")) << "the saved game was loaded";
  TempFolder source;
  PutShippedFiles(source);
  source.Write("NAS.DAT", "0\r\n0\r\n0\r\n1\r\n");
  const HeadlessRun replay = RunReplay(r.tapePath, source.Path());
  EXPECT_EQ(replay.exitCode, 0) << replay.standardError;
  EXPECT_EQ(replay.dump, r.live.dump);
  EXPECT_EQ(replay.trace, r.live.trace);
  EXPECT_EQ(replay.Field("speedMHz"), "123");
  EXPECT_EQ(source.Read("NAS.DAT"), "0\r\n0\r\n0\r\n1\r\n");  // the source folder untouched
  EXPECT_FALSE(source.Has("kvol2.sav"));
}

// An hour of busy play, an arrow whenever the last one has been read, is
// well under 1 MiB; the hour ends it as a timeout, in the replay too.
TEST(Tapes, AnHourOfPlayIsUnderOneMebibyte) {
  TempFolder folder;
  folder.Write("KVOL2.DAT",
               LevelFileText({LevelBlock{.map = {"PPPPPPPPPPPP", "P4         P", "PPPPPPPPPPPP"},
                                         .tickDelay = 100}}));
  std::string keys = "Enter wait:3000 ";
  for (int i = 0; i < 3600 * 2; ++i) keys += i % 2 ? "wait:250 Left " : "wait:250 Right ";
  const HeadlessRun live = RunHeadless(
      folder.Path(), keys, {"--record", folder.File("hour.tape"), "--max-ms", "3600000"});
  ASSERT_EQ(live.exitCode, 124) << live.standardError;
  const std::string tape = ReadWholeFile(folder.File("hour.tape"));
  EXPECT_LT(tape.size(), size_t{1} << 20);
  EXPECT_GT(tape.size(), 10000u);
  const HeadlessRun replay = RunReplay(folder.File("hour.tape"), folder.Path());
  EXPECT_EQ(replay.exitCode, 124) << replay.standardError;
  EXPECT_EQ(replay.dump, live.dump);
}

TEST(Tapes, ATapeThatCannotBeCreatedIsAnOptionError) {
  TempFolder folder;
  PutShippedFiles(folder);
  const HeadlessRun run =
      RunHeadless(folder.Path(), "Esc", {"--record", folder.File("no/such/folder/x.tape")});
  EXPECT_EQ(run.exitCode, 64);
  EXPECT_EQ(LineCount(run.standardError), 1u) << run.standardError;
  EXPECT_FALSE(folder.Has("nas.dat"));
}

}  // namespace
