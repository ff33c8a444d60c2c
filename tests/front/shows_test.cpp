// SPDX-License-Identifier: GPL-2.0-or-later
// The shows of the main menu: the description viewer, the cast and credits
// pages, the logo animation and the screen saver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "front/credits.h"
#include "front/description_viewer.h"
#include "front/front_kit.h"
#include "front/logo_animation.h"
#include "front/screen_saver.h"
#include "play/game_view.h"
#include "trace_kit.h"
#include "view/sprites.h"
#include "view/text_render.h"

namespace {

// A headless machine that also keeps what every picture shown looked like.
class RecordingDevice : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  // Only the callback runs here; the base class's Show is not called. An empty onShow is allowed,
  // so tests that look only at the final screen need not set one.
  void Show(const Screen& screen) override {
    if (onShow) onShow(screen);
  }
  std::function<void(const Screen&)> onShow;
};

struct Machine {
  // The members are built in the order declared: the folder must exist before its path is handed
  // to the game, and the device before the game that refers to it. They are torn down in reverse,
  // so the game goes first.
  explicit Machine(HeadlessOptions options = TracingOptions())
      : device(std::move(options)), game(device, folder.Path()) {}
  TempFolder folder;
  RecordingDevice device;
  Game game;
};

// Both ends are included and each line gets its own line end, so Lines(1, 23) is 23 complete lines
// with no unfinished one after them.
std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "radek " + std::to_string(i) + "\r\n";
  return text;
}

// Screen cells count from 1 but the returned rows count from 0: rows[0] is screen row 1. Frame
// characters lie above 127 and may turn negative as char, so callers cast them back to uint8_t
// before comparing.
std::vector<std::string> ScreenRows(const TextScreen& text) {
  std::vector<std::string> rows;
  for (int r = 1; r <= TextScreen::Rows; ++r) {
    std::string s;
    for (int c = 1; c <= TextScreen::Columns; ++c) s += static_cast<char>(text.At(c, r).character);
    rows.push_back(s);
  }
  return rows;
}

// ---- The description viewer ----

TEST(DescriptionViewer, PausesEvery23LinesAndStopsOnEsc) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<RawKey> keys;
    bool returns;           // false: it still waited for a key when the keys ran out
    std::string lastShown;  // the last line written, on row 24 after scrolling
  };
  // A pause comes after each 23 lines written, so 60 lines pause after 23 and 46 and return after
  // the last 14 without a pause. An arrow reaches the console as two codes, 0 and a scan code, and
  // so answers both of those pauses alone.
  const std::vector<Case> cases = {
      {"23 lines stop once, after the last", Lines(1, 23), {Ch('x')}, true, "radek 23"},
      {"23 lines need that key", Lines(1, 23), {}, false, "radek 23"},
      {"30 lines pause once", Lines(1, 30), {Ch(' ')}, true, "radek 30"},
      {"an empty file returns at once", "", {}, true, ""},
      {"Esc ends at a pause", Lines(1, 60), {kEsc}, true, "radek 23"},
      {"other keys show the next page", Lines(1, 60), {Ch('a'), Ch('b')}, true, "radek 60"},
      {"an arrow passes two pauses", Lines(1, 60), {kRight}, true, "radek 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    m.folder.Write("VANT02.TXT", c.file);
    m.device.QueueKeys(c.keys);
    // The viewer waits for keys in a loop of its own; when it asks for one more than was queued,
    // the run ends as KeysUsedUp instead of hanging.
    const Outcome out = RunScreen([&] { RunDescriptionViewer(m.game); });
    EXPECT_EQ(out.kind, c.returns ? Outcome::Kind::Returned : Outcome::Kind::KeysUsedUp);
    EXPECT_FALSE(m.device.ScriptLeft()) << "keys left unread";
    if (!c.lastShown.empty()) {
      // The last line end leaves the cursor one row below the text, hence the row before it. One
      // character more than the text is compared and must be blank: for "radek 23" that is 9
      // characters, so a longer number cannot pass. The empty file wrote no line to look for and
      // skips this.
      EXPECT_EQ(TextRow(m.game, m.game.console.CursorRow() - 1).substr(0, c.lastShown.size() + 1),
                c.lastShown + " ");
    }
    EXPECT_EQ(m.game.console.TextColour(), 15);
  }
}

TEST(DescriptionViewer, ShowsAtMost255CharactersOfALine) {
  Machine m;
  std::string longLine;
  // The letters repeat every 26 and a row holds 80, so neighbouring rows differ and a row that is
  // lost or shown twice makes the comparison fail.
  for (int i = 0; i < 300; ++i) longLine += static_cast<char>('a' + i % 26);
  // The name is in small letters here and in capitals in the other tests; the viewer has to find
  // the file either way.
  m.folder.Write("vant02.txt", longLine + "\r\nnext\r\n");
  ASSERT_EQ(RunScreen([&] { RunDescriptionViewer(m.game); }).kind, Outcome::Kind::Returned);
  // 255 characters fill three rows of 80 and 15 columns of a fourth.
  EXPECT_EQ(TextRow(m.game, 1) + TextRow(m.game, 2) + TextRow(m.game, 3) +
                TextRow(m.game, 4).substr(0, 15),
            longLine.substr(0, 255));
  // Characters 256 to 300 are dropped, not wrapped: the rest of row 4 stays blank and the next
  // line of the file starts on row 5.
  EXPECT_EQ(TextRow(m.game, 4).substr(15, 5), "     ");
  EXPECT_EQ(TextRow(m.game, 5).substr(0, 5), "next ");
}

TEST(DescriptionViewer, TheShippedDescriptionIsWellFormed) {
  // Binary mode keeps the carriage returns, which the checks on the line ends need.
  std::ifstream in(SourceDataDir() + "/VANT02.TXT", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size has to be checked first: on a shorter file the subtraction below would wrap around
  // and substr would throw.
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
  const std::vector<std::string> lines = CrLfLines(file);
  EXPECT_GE(lines.size(), 60u);
  // The viewer returns right after the last line, without a pause: the file
  // ends on a pause so that its last page can be read, closing words at the
  // foot of the screen.
  EXPECT_EQ(lines.size() % 23, 0u) << lines.size() << " lines";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Hodne stesti, agente!");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    // The text was split at CR LF pairs, so a CR or LF standing alone would still be inside a line
    // and is caught here.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // The farewell listing writes the first 22 behind three blanks.
    EXPECT_LE(line.size(), i < 22 ? 76u : 79u);
    for (char ch : line) EXPECT_TRUE(ch >= 32 && ch < 127) << int(ch);
  }
  // Every tile and figure of the cast page has an entry under its own name.
  for (const char* name : {"Ty",
                           "Tvuj sverenec",
                           "Nesmrtelnost",
                           "Letiste",
                           "Zivot",
                           "Smrt",
                           "Cerna dira",
                           "Samuraj",
                           "Pancir",
                           "Zed",
                           "Polozed",
                           "Kouzelna zed",
                           "Smrtelne policko",
                           "Pancirove dvere",
                           "Modry klic",
                           "Drevene dvere",
                           "Hnedy klic",
                           "Kamen",
                           "Diamant",
                           "Trava",
                           "Nic",
                           "Kolo",
                           "Pruchod nahoru",
                           "Pruchod dolu",
                           "Pruchod doprava",
                           "Pruchod doleva",
                           "Pruchod nahoru a dolu",
                           "Pruchod doleva a doprava",
                           "Pruchod vsemi smery",
                           "Pruraznik nahoru",
                           "Pruraznik dolu",
                           "Pruraznik doleva",
                           "Pruraznik doprava",
                           "Naloz dinamitu",
                           "Odpalovac dinamitu",
                           "Bomba",
                           "Teleporter"}) {
    // An entry starts its line behind two blanks, and its name must be followed by the line's end,
    // a blank or a comma. "  Kolo, ..." counts for "Kolo", while a longer word that merely begins
    // with those letters does not.
    const std::string entry = std::string("  ") + name;
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(entry, 0) == 0 && (line.size() == entry.size() ||
                                           line[entry.size()] == ' ' || line[entry.size()] == ',');
    });
    EXPECT_TRUE(found) << name;
  }
  // The codes stay secret: not one of them is written here.
  std::string upper = file;
  // Folding to capitals first lets one search cover every mix of case. The cast to unsigned char
  // is needed because toupper is undefined for negative values other than EOF.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(upper.find("QX7"), std::string::npos);
}

// ---- The cast and credits pages ----

TEST(Credits, CastPageMatchesItsReferenceWithFrames) {
  Machine m;
  m.game.graphics.EnterGraphics();
  // The mode has to be set before the page is drawn, as it decides which pixels are painted: with
  // it the pixel at (27, 50) is 14, without it 6.
  m.game.graphics.framedMode = true;
  ShowCastPage(m.game);
  EXPECT_EQ(CompareWithReference(m.game.screen.surface, "cast_page"), "");
  EXPECT_EQ(m.game.graphics.GetPixel(27, 50), 14);  // the frame of the first sprite
  // The black square standing for Empty, in its frame.
  for (int y = 440; y < 450; ++y)
    for (int x = 140; x < 150; ++x) EXPECT_EQ(m.game.graphics.GetPixel(x, y), 0);
  // Three pixels left of the square, on its frame. The square alone would prove little, as black
  // is also what an unpainted surface holds.
  EXPECT_EQ(m.game.graphics.GetPixel(137, 440), 14);
}

TEST(Credits, CastPageWithoutFramesShowsTheSpritesBare) {
  Machine m;
  m.game.graphics.EnterGraphics();
  // framedMode is left as a new game has it, which must be off. The pixel that carries the frame
  // in the test above then shows 6, the same as the plain page at (5, 5).
  ShowCastPage(m.game);
  EXPECT_EQ(m.game.graphics.GetPixel(27, 50), 6);
  const Sprite& ward = SpriteFor(SpriteId::Ward);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) EXPECT_EQ(m.game.graphics.GetPixel(40 + c, 70 + r), ward[r][c]);
  EXPECT_EQ(m.game.graphics.GetPixel(0, 0), 9);  // the light blue outline
  EXPECT_EQ(m.game.graphics.GetPixel(320, 479), 9);
  EXPECT_EQ(m.game.graphics.GetPixel(5, 5), 6);
}

TEST(Credits, CreditsPageMatchesItsReference) {
  Machine m;
  m.game.graphics.EnterGraphics();
  DrawCreditsPage(m.game);
  EXPECT_EQ(CompareWithReference(m.game.screen.surface, "credits_page"), "");
  // Drawing the page may change the font, but it has to end on font 0 at size 1, so that text
  // drawn later does not inherit a heading's look.
  EXPECT_EQ(m.game.graphics.FontNumber(), 0);
  EXPECT_EQ(m.game.graphics.FontSize(), 1);
}

TEST(Credits, TypingEchoesOnTheCastPageAndOnlyEnterLeavesIt) {
  Machine m;
  m.game.console.SetTextColour(15);
  // With no Enter among the keys the page goes on waiting, so the run ends while the cast page is
  // still up and its surface can be examined.
  m.device.QueueKeys({Ch('a'), Ch('b')});
  EXPECT_EQ(RunScreen([&] { RunCredits(m.game); }).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_TRUE(m.game.graphics.framedMode);
  const auto& glyph = TextGlyph('a');
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      // Each glyph row is one byte with the leftmost pixel in bit 7: 0x80 would light x = 0 only.
      // Lit pixels take the text colour 15 set above; the others must be painted 0, which shows
      // that the echo covers the page under its whole 8 by 16 cell.
      const bool on = (glyph[static_cast<size_t>(y)] >> (7 - x)) & 1;
      EXPECT_EQ(m.game.graphics.GetPixel(x, y), on ? 15 : 0);
    }
  EXPECT_EQ(m.game.graphics.GetPixel(27, 50), 14) << "still the cast page";
}

TEST(Credits, TwoEntersRunBothPagesAndLeaveFramesOff) {
  Machine m;
  int castPages = 0, creditPages = 0;
  // Pictures shown in text mode are skipped, since the surface is not what they display. The pixel
  // at (27, 50) tells the pages apart: 14 is the frame on the cast page, 6 the background once the
  // credits are up. A comparison adds 1 when it holds, 0 otherwise.
  m.device.onShow = [&](const Screen& s) {
    if (!s.graphicsMode) return;
    castPages += s.surface.At(27, 50) == 14;
    creditPages += s.surface.At(27, 50) == 6;
  };
  // The first key is not Enter and must not end the cast page. Each page then takes one Enter, so
  // a page that took two would leave the run at KeysUsedUp.
  m.device.QueueKeys({Ch('x'), kEnter, kEnter});
  EXPECT_EQ(RunScreen([&] { RunCredits(m.game); }).kind, Outcome::Kind::Returned);
  EXPECT_FALSE(m.game.graphics.framedMode);
  EXPECT_FALSE(m.game.graphics.InGraphics());
  EXPECT_GT(castPages, 0);
  EXPECT_GT(creditPages, 0);
}

// ---- The logo animation ----

TEST(Logo, BlocksAreTheBombSprites) {
  // One hexadecimal digit per pixel gives its colour, so E is 14 and C is 12. The two pictures
  // differ only in their top four rows; the six below are the same.
  const char* unlit[] = {"0000077700", "0000700070", "0088880007", "0888888007", "8878888800",
                         "8788888800", "8888888800", "8888888800", "0888888000", "0088880000"};
  const char* lit[] = {"0000077E0C", "000070C0E0", "0088880C0C", "08888880CC", "8878888800",
                       "8788888800", "8888888800", "8888888800", "0888888000", "0088880000"};
  Machine m;
  Graphics& g = m.game.graphics;
  g.EnterGraphics();
  DrawLogoBlock(m.game, 0, 100, 100);
  DrawLogoBlock(m.game, 1, 200, 100);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      // A single digit is made into a string of its own, since stoi on the row would read all ten
      // digits as one number.
      EXPECT_EQ(g.GetPixel(100 + c, 100 + r), std::stoi(std::string(1, unlit[r][c]), nullptr, 16));
      EXPECT_EQ(g.GetPixel(200 + c, 100 + r), std::stoi(std::string(1, lit[r][c]), nullptr, 16));
    }
  // The whole surface is painted 5 first, because the 0 that block 2 leaves could not be told from
  // an empty surface.
  g.SetFill(SolidPattern, 5);
  g.FillBar(0, 0, 639, 479);
  DrawLogoBlock(m.game, 2, 100, 100);
  // Block 2 at (100, 100) clears beyond the sprite's own 10 by 10: columns 90 and 110 are black,
  // while 89 and 111 still show the 5.
  EXPECT_EQ(g.GetPixel(90, 90), 0);
  EXPECT_EQ(g.GetPixel(110, 110), 0);
  EXPECT_EQ(g.GetPixel(89, 100), 5);
  EXPECT_EQ(g.GetPixel(111, 100), 5);
}

struct LogoRun {
  Outcome outcome;
  std::vector<std::string> waits;  // "wait N" lines in order
  int tones = 0;
  // Stays -1 when no key was read, so it cannot be mistaken for a key read at time 0.
  int64_t keyReadAtMs = -1;
  int64_t endMs = 0;
};

// An empty settings text means that no settings file is written at all. The machine belongs to the
// caller, who can go on to inspect its screen and the keys left over.
LogoRun RunLogo(const std::string& settings, const std::vector<RawKey>& keys, Machine& m) {
  if (!settings.empty()) m.folder.Write("NAS.DAT", settings);
  m.device.QueueKeys(keys);
  LogoRun run;
  run.outcome = RunScreen([&] { RunLogoAnimation(m.game); });
  for (const auto& [ms, event] : TimedEvents(m.device)) {
    if (event.rfind("wait ", 0) == 0) run.waits.push_back(event);
    if (event.rfind("tone ", 0) == 0) ++run.tones;
    // Only the first key read is timed; later ones leave the value alone.
    if (event.rfind("key ", 0) == 0 && run.keyReadAtMs < 0) run.keyReadAtMs = ms;
  }
  run.endMs = m.device.NowMs();
  return run;
}

TEST(Logo, WithSoundOffTheWaitsRemainAndTheTonesGo) {
  Machine loud, quiet;
  const LogoRun withSound = RunLogo("1\r\n1\r\n1\r\n66\r\n", {Ch('x')}, loud);
  const LogoRun silent = RunLogo("0\r\n1\r\n1\r\n66\r\n", {Ch('x')}, quiet);
  ASSERT_EQ(withSound.outcome.kind, Outcome::Kind::Returned);
  ASSERT_EQ(silent.outcome.kind, Outcome::Kind::Returned);
  EXPECT_EQ(silent.tones, 0);
  // At least 404,000 tones are logged in the loud run, yet both runs must have the same waits and
  // the same end time. A tone therefore must not advance the clock, and turning sound off must not
  // shorten the show.
  EXPECT_GT(withSound.tones, 2000 * 202);
  EXPECT_EQ(silent.waits, withSound.waits);
  EXPECT_EQ(silent.endMs, withSound.endMs);
  // The fixed waits of the show are all there, the last one before the key;
  // the first is the hold of the build-up's last tone.
  const std::vector<std::string> fixed = {"wait 400",  "wait 300",  "wait 1000",
                                          "wait 1000", "wait 1000", "wait 1000",
                                          "wait 1000", "wait 1500", "wait 3000"};
  // The show also has shorter waits; only those of 300 and more are compared, in order. The number
  // starts at index 5, just behind "wait ".
  std::vector<std::string> found;
  for (const std::string& w : silent.waits)
    if (w != "wait 3" && std::stoi(w.substr(5)) >= 300) found.push_back(w);
  EXPECT_EQ(found, fixed);
  EXPECT_EQ(std::count(silent.waits.begin(), silent.waits.end(), "wait 3"), 145);
  // A few seconds in all, not an instant and not a crawl.
  EXPECT_GT(silent.endMs, 10000);
  EXPECT_LT(silent.endMs, 16000);
}

TEST(Logo, TheSoundFlagIsTheFirstIntegerOfTheSettingsFile) {
  struct Case {
    const char* settings;
    bool sounds;
    int exitCode;  // -1: the animation runs to its end
  };
  // Only the value 1 turns sound on, so 2 runs silently. Blanks and line ends before the number
  // are skipped, and what follows it on the line does no harm. A word in place of the number ends
  // the program with code 106.
  for (const Case& c : {Case{"2\r\n1\r\n1\r\n66\r\n", false, -1},
                        Case{"\r\n  1 blanks and line ends before it\r\n", true, -1},
                        Case{"ano\r\n1\r\n1\r\n66\r\n", false, 106}}) {
    SCOPED_TRACE(c.settings);
    Machine m;
    const LogoRun run = RunLogo(c.settings, {Ch('x')}, m);
    if (c.exitCode >= 0) {
      EXPECT_EQ(run.outcome.kind, Outcome::Kind::Exited);
      EXPECT_EQ(run.outcome.exitCode, c.exitCode);
      EXPECT_FALSE(m.game.graphics.InGraphics()) << "ends before the title is drawn";
      continue;
    }
    EXPECT_EQ(run.outcome.kind, Outcome::Kind::Returned);
    EXPECT_EQ(run.tones > 0, c.sounds);
  }
}

// The build-up is measured from the event log. Every new tone or silence closes the tone before
// it: a tone of 1000 at 0 ms followed by one of 2000 at 250 ms would be kept as 1000 Hz for 250
// ms. Without a settings file the sound is on, which this test depends on.
TEST(Logo, EveryToneOfTheBuildUpIsHeardTheLastOneToo) {
  Machine m;
  ASSERT_EQ(RunLogo("", {Ch('x')}, m).outcome.kind, Outcome::Kind::Returned);
  // Each build-up tone against the moment the next tone or the silence replaces it.
  std::vector<std::pair<int, int64_t>> heard;  // hz, ms it sounded
  int sounding = 0;
  int64_t since = 0;
  for (const auto& [at, event] : TimedEvents(m.device)) {
    const bool tone = event.rfind("tone ", 0) == 0;
    // Waits, keys and other events neither start nor end a tone, so the time simply runs on across
    // them.
    if (!tone && event != "silence") continue;
    // A value of 0 stands for silence, which is not kept. This must come before the break below,
    // or the last tone of the build-up would be lost when the slide-in follows it directly.
    if (sounding > 0) heard.emplace_back(sounding, at - since);
    if (tone && std::stoi(event.substr(5)) == 20) break;  // the slide-in begins
    sounding = tone ? std::stoi(event.substr(5)) : 0;
    since = at;
  }
  // The tones must be exactly 1000, 2000 and so on up to 6000 Hz. A wrong count stops the test
  // here, as the checks by position would then mean little.
  ASSERT_EQ(heard.size(), 6u);
  for (size_t k = 0; k < heard.size(); ++k) {
    EXPECT_EQ(heard[k].first, 1000 * static_cast<int>(k + 1));
    EXPECT_GE(heard[k].second, 200) << heard[k].first << " Hz";
  }
}

TEST(Logo, AKeyPressedDuringItIsTakenAtTheEndAndAScanCodeIsLeft) {
  Machine m;
  const LogoRun run = RunLogo("", {kLeft}, m);
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Returned);
  // The key was queued before the show began, so a read at the end time means that it neither cut
  // the show short nor was followed by another wait.
  EXPECT_EQ(run.keyReadAtMs, run.endMs);
  EXPECT_GT(run.tones, 0) << "no settings file: sound on";
  EXPECT_FALSE(m.game.graphics.InGraphics());
  // The animation takes one code, the 0 that begins an arrow key. The scan code, 75 or 'K', has to
  // stay in the console for whoever reads next.
  EXPECT_TRUE(m.game.console.KeyWaiting());
  EXPECT_EQ(m.game.console.GetKey(), 'K');
}

TEST(Logo, LastFrameMatchesItsReference) {
  Machine m;
  m.folder.Write("NAS.DAT", "0\r\n");
  // No key is queued on purpose: taking one would make the animation return and leave graphics
  // mode, while now the last frame stays on the surface for the comparison.
  const Outcome out = RunScreen([&] { RunLogoAnimation(m.game); });
  ASSERT_EQ(out.kind, Outcome::Kind::KeysUsedUp);  // waiting for the key at the very end
  EXPECT_EQ(CompareWithReference(m.game.screen.surface, "logo_last_frame"), "");
}

TEST(Logo, TheTitleIsBuiltInItsBands) {
  Machine m;
  m.folder.Write("NAS.DAT", "0\r\n");
  bool checked = false;
  m.device.onShow = [&](const Screen& s) {
    // The first picture after the build-up: the slide-in has begun.
    if (checked || s.surface.At(639, 445) == 0) return;
    checked = true;
    // One pixel is enough to know a bomb: column 4 of row 6 is 8 in the lit and the unlit sprite
    // alike.
    auto isBomb = [&](int x, int y) { return s.surface.At(x + 4, y + 6) == 8; };
    int letters = 0, digits = 0;
    for (int y = 0; y < 440; y += 10)
      for (int x = 0; x < 640; x += 10) {
        if (!isBomb(x, y)) continue;
        // Adding 9 gives the last pixel of a 10 by 10 cell, so a bomb has to lie wholly inside its
        // band. The letters have 51 by 17 cells to use and the digits 21 by 10.
        const bool inLetters = y >= 40 && y + 9 <= 209 && x >= 60 && x + 9 <= 569;
        const bool inDigits = y >= 300 && y + 9 <= 399 && x >= 200 && x + 9 <= 409;
        EXPECT_TRUE(inLetters || inDigits) << x << "," << y;
        letters += inLetters;
        digits += inDigits;
      }
    EXPECT_GT(letters, 150);
    EXPECT_GT(digits, 60);
  };
  RunScreen([&] { RunLogoAnimation(m.game); });
  // The checks sit in a callback, so without this the test would also pass if the awaited picture
  // never came.
  EXPECT_TRUE(checked);
}

// ---- The screen saver ----

// A seed whose first draw picks the text show (odd) or the dot show (even).
uint32_t SeedFor(bool textShow) {
  for (uint32_t seed = 0;; ++seed) {
    Machine m(TracingOptions(seed));
    m.game.console.SeedRandom();
    if ((m.game.console.RandomBelow(100) % 2 == 1) == textShow) return seed;
  }
}

TEST(ScreenSaver, ClockBoxShowsDateWeekdayAndTime) {
  HeadlessOptions options = TracingOptions(SeedFor(true));
  // Year, month, day, weekday, then the time: Wednesday 5 March 1997, 09:04:05. Single-digit
  // values are chosen so that the leading zeros are tested too.
  options.startClock = LocalTime{1997, 3, 5, 3, 9, 4, 5, 0};
  Machine m(options);
  // No key: the saver stops at the end of its first frame.
  EXPECT_EQ(RunScreen([&] { RunScreenSaver(m.game); }).kind, Outcome::Kind::KeysUsedUp);
  const std::vector<std::string> rows = ScreenRows(m.game.screen.text);
  bool found = false;
  // The bounds leave one row above the date and three below it, as the checks reach from r - 1 to
  // r + 3.
  for (size_t r = 1; r + 3 < rows.size(); ++r) {
    const size_t col = rows[r].find("05:03:1997");
    if (col == std::string::npos) continue;
    found = true;
    // Codes 218, 179 and 192 are the top left corner, the upright and the bottom left corner of a
    // single-line frame. The date fills the 10 columns between the uprights; weekday and time are
    // set in by one.
    EXPECT_EQ(static_cast<uint8_t>(rows[r - 1][col - 1]), 218);
    EXPECT_EQ(static_cast<uint8_t>(rows[r][col - 1]), 179);
    EXPECT_EQ(static_cast<uint8_t>(rows[r][col + 10]), 179);
    EXPECT_EQ(rows[r + 1].substr(col + 1, 7), "Streda ");
    EXPECT_EQ(rows[r + 2].substr(col + 1, 8), "09:04:05");
    EXPECT_EQ(static_cast<uint8_t>(rows[r + 3][col - 1]), 192);
  }
  EXPECT_TRUE(found);
}

// A text-show seed whose author box starts where its diagonal course passes
// column 69 on row 20 (each step changes column and row by one, so the parity
// of their sum never changes).
uint32_t SeedForAuthorInTheCorner() {
  for (uint32_t seed = 0;; ++seed) {
    Machine m(TracingOptions(seed));
    Console& c = m.game.console;
    c.SeedRandom();
    if (c.RandomBelow(100) % 2 == 0) continue;
    for (int i = 0; i < 4; ++i) c.RandomBelow(i % 2 == 0 ? 65 : 15);  // clock, company
    const int column = 2 + c.RandomBelow(65);
    const int row = 2 + c.RandomBelow(15);
    // The corner has 69 + 20 = 89, an odd sum, so a start with an even sum could never reach it.
    if ((column + row) % 2 == 1) return seed;
  }
}

TEST(ScreenSaver, BoxesBounceAtColumn69AndRow20WithoutScrolling) {
  Machine m(TracingOptions(SeedForAuthorInTheCorner()));
  std::vector<std::pair<int, int>> author;  // the double-framed box, drawn last
  bool row25Blank = true;
  m.device.onShow = [&](const Screen& s) {
    // Writing in the last row could scroll the screen, so it must stay blank in every picture
    // shown, not just the last.
    for (int c = 1; c <= 80; ++c) row25Blank &= s.text.At(c, 25).character == ' ';
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        if (s.text.At(c, r).character == 201 &&
            (author.empty() || author.back() != std::pair{c, r}))  // shown again, unchanged
          author.emplace_back(c, r);
  };
  // The box takes 68 steps across and 19 down, so its course repeats after 136 and 38 steps. Both
  // come round together after 2 * 68 * 19 = 2584 frames, and ten are added as a margin.
  constexpr int kFrames = 2 * 68 * 19 + 10;  // every corner of its course
  // The key is held back for 600 per frame, so that it does not end the saver before the course is
  // complete.
  m.device.QueueKeys({Ch('x')}, 600 * kFrames);
  ASSERT_EQ(RunScreen([&] { RunScreenSaver(m.game); }).kind, Outcome::Kind::Returned);
  ASSERT_GE(author.size(), static_cast<size_t>(kFrames - 5));
  bool turned69 = false, turned20 = false, inTheCorner = false;
  for (size_t i = 0; i < author.size(); ++i) {
    const auto [c, r] = author[i];
    ASSERT_TRUE(c >= 1 && c <= 69 && r >= 1 && r <= 20) << c << "," << r;
    inTheCorner |= c == 69 && r == 20;
    if (i == 0) continue;
    const auto [pc, pr] = author[i - 1];
    // A scrolled screen would show the box one row off its course.
    ASSERT_EQ(std::abs(c - pc), 1) << "frame " << i;
    ASSERT_EQ(std::abs(r - pr), 1)
        << "frame " << i << " at " << c << "," << r << " from " << pc << "," << pr;
    if (pc == 69) {
      turned69 = true;
      EXPECT_EQ(c, 68);
    }
    if (pr == 20) {
      turned20 = true;
      EXPECT_EQ(r, 19);
    }
  }
  EXPECT_TRUE(turned69);
  EXPECT_TRUE(turned20);
  EXPECT_TRUE(inTheCorner);
  EXPECT_TRUE(row25Blank);
  // The key was read and discarded; the screen is left clear.
  EXPECT_FALSE(m.device.ScriptLeft());
  EXPECT_EQ(TextRow(m.game, 10), std::string(80, ' '));
}

TEST(ScreenSaver, DotsTurnBackAtTheEdgesAndStayInView) {
  Machine m(TracingOptions(SeedFor(false)));
  std::vector<int> shown;
  m.device.onShow = [&](const Screen& s) {
    if (!s.graphicsMode) return;
    // Any colour but 0 counts as lit, so this is the number of dots in view, less those that share
    // a pixel with another.
    const auto lit = std::count_if(s.surface.pixels.begin(), s.surface.pixels.end(),
                                   [](uint8_t p) { return p; });
    if (lit > 0) shown.push_back(static_cast<int>(lit));  // not the moment all are put out
  };
  // A key held back for 10 * 300 allows about 300 frames; the check below accepts 290.
  m.device.QueueKeys({kLeft}, 10 * 300);
  ASSERT_EQ(RunScreen([&] { RunScreenSaver(m.game); }).kind, Outcome::Kind::Returned);
  ASSERT_GE(shown.size(), 290u);
  // Some start right of the surface; after 40 steps every one is in view.
  EXPECT_LT(shown.front(), 200);
  // Counting starts at 45, a little after the 40 steps that bring the dots in. The lower bound of
  // 185 leaves room for dots that meet on one pixel.
  for (size_t i = 45; i < shown.size(); ++i) EXPECT_GE(shown[i], 185) << "frame " << i;
  for (int v : shown) EXPECT_LE(v, 200);
  EXPECT_FALSE(m.game.graphics.InGraphics());
  // Only the 0 of the arrow was taken; its scan code is for the menu.
  EXPECT_TRUE(m.game.console.KeyWaiting());
  EXPECT_EQ(m.game.console.GetKey(), 'K');
}

}  // namespace

TEST(DescriptionViewer, TheShippedDescriptionsLastPageWaitsToBeRead) {
  std::ifstream in(SourceDataDir() + "/VANT02.TXT", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file holds a whole number of 23-line pages, as the test of its form demands, so the
  // division loses nothing.
  const size_t pages = CrLfLines(file).size() / 23;
  TempFolder folder;
  folder.Write("VANT02.TXT", file);
  // "v" opens the viewer; a key passes each pause but the last.
  const HeadlessRun run = RunHeadless(folder.Path(), "\"v\" Space*" + std::to_string(pages - 1));
  EXPECT_EQ(run.Field("ended"), "script") << run.standardError;
  // After a full page the cursor waits on row 25, so the last line written stands on row 24. The
  // text is 21 characters long.
  EXPECT_EQ(run.TextRow(24).substr(0, 21), "Hodne stesti, agente!");
}
