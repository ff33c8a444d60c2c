// SPDX-License-Identifier: GPL-2.0-or-later
// The editor run as a player runs it: key scripts (with pointer tokens) on
// the headless machine, then the file it saved and the picture it shows.
#include <gtest/gtest.h>

#include "base/program_exit.h"
#include "platform/headless/key_script.h"
#include "test_kit.h"
#include "tools/editor/edit_tools.h"
#include "tools/editor/editor.h"
#include "tools/editor/test_play.h"

namespace {

// The editor on a game folder of its own, fed a key script.
struct EditorSession {
  explicit EditorSession(const std::string& script, const std::string& existing = "") {
    KeyScript keys = ParseKeyScript(script);
    EXPECT_TRUE(keys.Ok()) << keys.error;
    HeadlessOptions options;
    options.script = keys.groups;
    test = std::make_unique<TestGame>(options);
    if (!existing.empty()) test->folder.Write("SET.DAT", existing);
    editor = std::make_unique<Editor>(*test->game, "SET.DAT");
    try {
      exitCode = editor->Run();
    } catch (const HeadlessStop&) {
      exitCode = -1;  // the script ran out with the editor still open
    }
  }
  int Pixel(int x, int y) const {
    return test->game->screen.surface.pixels[static_cast<size_t>(y * Surface::Width + x)];
  }
  std::unique_ptr<TestGame> test;
  std::unique_ptr<Editor> editor;
  int exitCode = 0;
};

// A level with the player shut in a box of armour, away from the airport.
std::string ShutInLevel() {
  EditLevel level = EmptyLevel();
  FillRect(level, 1, 1, 3, 3, 'P');
  level.Set(2, 2, '4');
  return LevelBlockText(level);
}

// The palette position of a map character, as Right presses from the first entry.
std::string PaletteSteps(char c) {
  const auto palette = Palette();
  for (size_t i = 0; i < palette.size(); ++i) {
    if (palette[i].mapChar == c) return i == 0 ? "Home" : "Home Right*" + std::to_string(i);
  }
  return "no such tile";
}

TEST(EditorSession, KeysAndPointerDrawASetThatIsSavedByteForByte) {
  // Diamonds by the brush, a rectangle of walls, a stone by a click and a drag
  // of grass; then two diamonds asked for in the header box, and saved.
  const std::string script =
      "Tab " + PaletteSteps('5') + " Enter Right*3 Down*3 Space Right Space " + "Tab " +
      PaletteSteps('2') + " Enter " + "Down*5 \"o\" Right*4 Down \"o\" " + "Tab " +
      PaletteSteps('K') + " Enter click:405,305 " + "Tab " + PaletteSteps('H') +
      " Enter drag:100,400,130,400 " + "\"h\" Bksp \"2\" Enter F2 Esc";
  EditorSession session(script);
  EXPECT_EQ(session.exitCode, 0);

  EditLevel expected = EmptyLevel();
  expected.Set(5, 5, '5');
  expected.Set(6, 5, '5');
  FillRect(expected, 6, 10, 10, 11, '2');
  expected.Set(40, 30, 'K');
  for (int x = 10; x <= 13; ++x) expected.Set(x, 40, 'H');
  expected.Field(HeaderLine::DiamondsNeeded) = "2";
  EXPECT_EQ(session.test->folder.Read("SET.DAT"), LevelBlockText(expected));
}

TEST(EditorSession, EscWithChangesNotSavedAsksOnceThenLeavesTheFileAlone) {
  const std::string original = ShutInLevel();
  EditorSession session("Space Esc Esc", original);
  EXPECT_EQ(session.exitCode, 0);
  EXPECT_EQ(session.test->folder.Read("SET.DAT"), original);
}

TEST(EditorSession, TheCheckersFindingIsMarkedOnItsCellAndNamed) {
  EditorSession session("\"n\"", ShutInLevel());
  const LevelCheck& check = session.editor->Check();
  ASSERT_EQ(check.findings.size(), 1u);
  EXPECT_FALSE(check.winnable);
  EXPECT_NE(check.findings[0].text.find("Na letiste se nedostanu"), std::string::npos);
  // The red mark frames the start cell (2, 2); the cursor stands on it too.
  EXPECT_EQ(session.Pixel(21, 25), 12);
  EXPECT_EQ(session.test->game->graphics.InGraphics(), true);
}

TEST(EditorSession, TestPlayWinsAndReturnsToTheEditorWithItsHistory) {
  // The start beside the airport: one step wins. The level is changed first,
  // so that undo after the play shows the history survived it.
  EditLevel level = EmptyLevel();
  level.Set(2, 2, ' ');
  level.Set(60, 45, '4');
  const std::string script = "Space \"p\" wait:4000 Right wait:8000 \"k\" \"u\" Esc Esc";
  EditorSession session(script, LevelBlockText(level));
  EXPECT_EQ(session.exitCode, 0);
  // Undone after the play: the cell the brush painted is back as it was.
  EXPECT_EQ(session.editor->Set().levels[0], level);
  const std::string solution = session.test->folder.Read("SET.DAT.01.keys");
  ASSERT_FALSE(solution.empty());
  EXPECT_TRUE(ScriptWins(session.editor->Set(), 1, solution, Settings{}));
}

TEST(EditorSession, AFileThatIsNoLevelSetIsRefusedWithItsLine) {
  std::string bad = ShutInLevel();
  bad.erase(66 * 5, 1);
  KeyScript keys = ParseKeyScript("Esc");
  HeadlessOptions options;
  options.script = keys.groups;
  TestGame test(options);
  test.folder.Write("SET.DAT", bad);
  try {
    Editor editor(*test.game, "SET.DAT");
    FAIL() << "opened a broken set";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kBadLevelSetExitCode);
    EXPECT_EQ(exit.report, "SET.DAT:6: radek mapy nema 64 znaku");
  }
}

}  // namespace
