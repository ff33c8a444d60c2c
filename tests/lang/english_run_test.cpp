// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program in English on the headless machine: the menu and every
// entry, a level with its remarks, saving and loading, the description, the
// ending and the farewell, with no Czech text left where the catalogue has
// an English one.
#include <gtest/gtest.h>

#include "test_kit.h"
#include "world/builtin_catalogues.h"
#include "world/catalogue.h"

namespace {

const Catalogue& English() {
  static const Catalogue english = [] {
    for (const BuiltInCatalogue& builtIn : BuiltInCatalogues()) {
      if (builtIn.code != "en") continue;
      std::string error;
      return Catalogue::Parse(builtIn.poText, error);
    }
    return Catalogue{};
  }();
  return english;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Czech texts with an English entry that a run still showed: on the message
// line (as the trace records it) or on the text screen of the dump.
std::vector<std::string> CzechLeft(const HeadlessRun& run) {
  std::vector<std::string> left;
  std::vector<std::string> screen;
  for (int row = 1; row <= 25; ++row) screen.push_back(run.TextRow(row));
  for (const CatalogueEntry& entry : English().Entries()) {
    if (entry.text == entry.czech) continue;
    // Short words ("ne", "v") stand inside English ones too.
    const bool distinct = entry.czech.size() >= 8;
    for (const std::string& line : Lines(run.trace)) {
      const size_t at = line.find(" message ");
      if (at == std::string::npos) continue;
      const std::string shown = line.substr(at + 9);
      if (shown == entry.czech || (distinct && shown.find(entry.czech) != std::string::npos)) {
        left.push_back("message: " + shown);
      }
    }
    for (const std::string& row : screen) {
      if (distinct && row.find(entry.czech) != std::string::npos) left.push_back("screen: " + row);
    }
  }
  return left;
}

std::string Messages(const HeadlessRun& run) {
  std::string messages;
  for (const std::string& line : Lines(run.trace)) {
    const size_t at = line.find(" message ");
    if (at != std::string::npos) messages += line.substr(at + 9) + "\n";
  }
  return messages;
}

constexpr std::string_view kFirstLevelText =
    "1 - Prvni akce. Sezbyram sest diamantu a pak rovnou na letiste!";

// A small level whose text is the shipped first level's: the player at
// (1, 1), the airport beside him, a stone and one diamond below.
std::string SmallLevelFile() {
  LevelBlock b;
  b.map.assign(47, "P" + std::string(62, ' ') + "P");
  b.map[0] = b.map[46] = std::string(64, 'P');
  b.map[1] = "P46" + std::string(60, ' ') + "P";
  b.map[3][5] = '5';
  b.map[5][3] = 'K';
  b.diamondsNeeded = 1;
  b.tickDelay = 40;
  b.bombs = 1;
  b.text = std::string(kFirstLevelText);
  return LevelFileText({b});
}

struct EnglishFolder {
  EnglishFolder() {
    dir.Write("KVOL2.DAT", SmallLevelFile());
    // Found in any case of its name, like every file of the folder.
    dir.Write("vant02.en.txt", ShippedFile("VANT02.EN.TXT"));
    dir.Write("VANT02.TXT", ShippedFile("VANT02.TXT"));
  }
  HeadlessRun Run(const std::string& keys, std::vector<std::string> args = {}) const {
    args.insert(args.begin(), {"--lang", "en", "--seed", "7"});
    return RunHeadless(dir.Path(), keys, args);
  }
  TempFolder dir;
};

// Into the level (the flight in), onto the airport too early, the stone
// pushed, the diamond eaten, and back to the airport to fly out.
constexpr std::string_view kPlayTheLevel =
    "Enter wait:7000 Right wait:300 Right wait:300 Down wait:300 Down wait:300 Down wait:300 "
    "Down wait:300 Up wait:300 Up wait:300 Right wait:300 Right wait:300 Left wait:300 "
    "Left wait:300 Up wait:300 Up wait:300 Left wait:12000";

}  // namespace

TEST(EnglishRun, TheMenuSpeaksEnglishAndTheDumpNamesTheLanguage) {
  EnglishFolder folder;
  const HeadlessRun run = folder.Run("wait:100");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.Field("language"), "en");
  for (const char* label :
       {"Start a new game", "Game settings", "Open a saved game", "About VANT 02", "Credits",
        "View the guide", "Screen saver", "Quit, back to work", "Press Enter"}) {
    EXPECT_TRUE(run.TextScreenHas(label)) << label;
  }
  EXPECT_EQ(CzechLeft(run), std::vector<std::string>{});
  // Czech, the default, adds no line to the dump.
  const HeadlessRun czech = RunHeadless(folder.dir.Path(), "wait:100");
  EXPECT_EQ(czech.dump.find("language:"), std::string::npos);
  EXPECT_TRUE(czech.TextScreenHas("Nova  hra"));
  EXPECT_NE(CzechLeft(czech), std::vector<std::string>{}) << "the check sees Czech";
}

TEST(EnglishRun, AnUnknownLanguageIsRefusedNamingTheLanguages) {
  EnglishFolder folder;
  const HeadlessRun run = RunHeadless(folder.dir.Path(), "wait:100", {"--lang", "de"});
  EXPECT_EQ(run.exitCode, 64);
  EXPECT_EQ(run.standardError,
            "vant02-headless: unknown language 'de'; the languages are: cs en\n");
  EXPECT_EQ(run.dump, "") << "nothing ran";
  EXPECT_FALSE(folder.dir.Has("nas.dat"));
}

TEST(EnglishRun, EveryMenuEntryShowsEnglish) {
  const struct {
    std::string keys;
    std::vector<std::string> words;  // on the text screen; none for a graphics screen
  } cases[] = {
      {"\"a\" wait:200",
       {"Sound: yes", "The agent's spicy remarks: yes", "Helicopter flights in and out: yes",
        "Your computer's turbo is: 66 MHz"}},
      {"\"n\" wait:300", {}},
      {"\"o\" wait:20000", {}},
      {"\"t\" wait:300 Enter wait:300", {}},
      {"\"v\" wait:300", {"Thanks for playing VANT 02!", "See you again in VANT 02!"}},
      {"\"v\" wait:300 Space wait:300", {"G U I D E   T O   T H E   G A M E", "WHAT IT IS ABOUT"}},
      {"\"s\" wait:1500", {}},
      {"\"k\"", {"Thanks for playing VANT 02!", "Made by ZALVOR."}},
  };
  EnglishFolder folder;
  for (const auto& c : cases) {
    const HeadlessRun run = folder.Run(c.keys);
    EXPECT_EQ(run.standardError, "") << c.keys;
    for (const std::string& words : c.words) EXPECT_TRUE(run.TextScreenHas(words)) << words;
    EXPECT_EQ(CzechLeft(run), std::vector<std::string>{}) << c.keys;
  }
  // The screen saver's text show, with the seed that picks it.
  bool sawTextShow = false;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    const HeadlessRun saver = folder.Run("\"s\" wait:1500", {"--seed", seed});
    if (saver.Field("mode") != "text") continue;
    sawTextShow = true;
    EXPECT_TRUE(saver.TextScreenHas("saves your")) << seed;
    EXPECT_TRUE(saver.TextScreenHas("  screen  ")) << seed;
    EXPECT_EQ(CzechLeft(saver), std::vector<std::string>{});
  }
  EXPECT_TRUE(sawTextShow);
}

TEST(EnglishRun, ALevelItsRemarksAndTheEndingSpeakEnglish) {
  EnglishFolder folder;
  const HeadlessRun run = folder.Run(std::string(kPlayTheLevel));
  const std::string messages = Messages(run);
  for (const char* remark :
       {"1 - First job. I collect six diamonds and then head straight for the airport!\n",
        "Here we go! The chopper's flying me in to collect 1 diamonds and survive.\n",
        "Let's get to it!\n",
        "Hey! I'm at the airport, but no pick-up till I've collected all 1 diamonds.\n",
        "Whoops! I pushed a stone. Hope I haven't blocked some important way in!\n",
        "Hooray! I've gobbled up diamond number 1!\n",
        "Yes! Got all the diamonds and I'm at the airport. The chopper's on its way.\n"}) {
    EXPECT_NE(messages.find(remark), std::string::npos) << remark << "in\n" << messages;
  }
  EXPECT_EQ(CzechLeft(run), std::vector<std::string>{});
  // The single level flown out of: the ending in graphics, then the menu.
  EXPECT_EQ(run.Field("mode"), "graphics");
  const HeadlessRun menu = folder.Run(std::string(kPlayTheLevel) + " Enter wait:500");
  EXPECT_EQ(menu.Field("mode"), "text");
  EXPECT_TRUE(menu.TextScreenHas("Start a new game"));
}

TEST(EnglishRun, AGameSavedInEnglishIsTheSameFileAndLoadsInCzech) {
  const std::string save =
      "Enter wait:7000 Right wait:300 Right wait:300 F2 wait:300 \"3\" wait:100 \"Agent\" "
      "Enter wait:300 \"q\" wait:300";
  EnglishFolder english, czech;
  const HeadlessRun savedInEnglish = english.Run(save);
  EXPECT_EQ(CzechLeft(savedInEnglish), std::vector<std::string>{});
  RunHeadless(czech.dir.Path(), save);
  ASSERT_TRUE(english.dir.Has("kvol2.sav"));
  EXPECT_EQ(english.dir.Read("kvol2.sav"), czech.dir.Read("kvol2.sav"));
  EXPECT_EQ(english.dir.Read("nas.dat"), czech.dir.Read("nas.dat"));
  EXPECT_NE(english.dir.Read("kvol2.sav").find("\r\nAgent\r\n"), std::string::npos);
  // Loaded from the menu in Czech, and in English, it goes on where it was.
  for (const bool inEnglish : {false, true}) {
    const std::string load = "\"n\" wait:300 \"3\" wait:3000";
    const HeadlessRun loaded =
        inEnglish ? english.Run(load) : RunHeadless(english.dir.Path(), load);
    EXPECT_EQ(loaded.Field("level"), "1");
    EXPECT_EQ(loaded.Field("playerX"), "3");
    EXPECT_EQ(loaded.Field("mode"), "graphics");
    const std::string messages = Messages(loaded);
    EXPECT_NE(messages.find(inEnglish ? "1 - First job." : "1 - Prvni akce."), std::string::npos)
        << messages;
  }
}
