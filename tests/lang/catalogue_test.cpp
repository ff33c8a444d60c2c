// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own .po reader, the choice of language and the words the
// devices are handed in it.
#include "world/catalogue.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/common/window_file.h"
#include "test_kit.h"
#include "tools/editor/level_set.h"
#include "world/builtin_catalogues.h"
#include "world/translate.h"

namespace {

// For texts that must parse. A parse error fails the test but does not stop it, so the caller
// still gets whatever catalogue came back.
Catalogue Parsed(std::string_view text) {
  std::string error;
  Catalogue catalogue = Catalogue::Parse(text, error);
  EXPECT_EQ(error, "");
  return catalogue;
}

// Gives the parser's message and drops the catalogue; an empty result means the text was accepted.
std::string ParseError(std::string_view text) {
  std::string error;
  Catalogue::Parse(text, error);
  return error;
}

// Switches back to Czech when the test ends, whatever it chose.
struct LanguageGuard {
  // The language outlives a single test. A destructor also runs when a failed ASSERT leaves the
  // test early, so the next test still starts in Czech.
  ~LanguageGuard() { UseLanguage(kOwnLanguage); }
};

}  // namespace

TEST(Catalogue, ReadsContextsContinuationsEscapesAndReferences) {
  const Catalogue catalogue = Parsed(
      "# a translator's note\n"
      "msgid \"\"\n"
      "msgstr \"Content-Type: text/plain; charset=ASCII\\n\"\n"
      "\n"
      "#: play/one.cpp play/two.cpp\n"
      "msgid \"Tak do akce!\"\n"
      "msgstr \"Let's \"\n"
      "\"get to it!\"\n"
      "\r\n"
      "#: data/KVOL2.DAT\n"
      "msgctxt \"level\"\n"
      "msgid \"Tak do akce!\"\n"
      "msgstr \"Say \\\"go\\\" \\\\ now\"\n");
  // Three msgid lines but two entries: the header, with its empty msgid, is not counted. The two
  // equal texts can stand side by side because their contexts differ.
  ASSERT_EQ(catalogue.Entries().size(), 2u);
  ASSERT_NE(catalogue.Find("", "Tak do akce!"), nullptr);
  EXPECT_EQ(*catalogue.Find("", "Tak do akce!"), "Let's get to it!");
  EXPECT_EQ(*catalogue.Find("level", "Tak do akce!"), "Say \"go\" \\ now");
  EXPECT_EQ(catalogue.Entries()[0].references,
            (std::vector<std::string>{"play/one.cpp", "play/two.cpp"}));
  EXPECT_EQ(catalogue.Entries()[1].references, (std::vector<std::string>{"data/KVOL2.DAT"}));
  EXPECT_EQ(catalogue.Find("", "Jiny text"), nullptr);
  EXPECT_EQ(catalogue.Find("jinde", "Tak do akce!"), nullptr);
}

TEST(Catalogue, UntranslatedAndFuzzyEntriesGiveNothing) {
  const Catalogue catalogue = Parsed(
      "msgid \"Zadej kod\"\n"
      "msgstr \"\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"Nacteni\"\n"
      "msgstr \"Load\"\n"
      "\n"
      "msgid \"Ulozeni\"\n"
      "msgstr \"Save\"\n");
  // Find gives null for an empty translation and for a fuzzy one, even though the fuzzy entry has
  // a text.
  EXPECT_EQ(catalogue.Find("", "Zadej kod"), nullptr);
  EXPECT_EQ(catalogue.Find("", "Nacteni"), nullptr);
  ASSERT_NE(catalogue.Find("", "Ulozeni"), nullptr);
  EXPECT_EQ(*catalogue.Find("", "Ulozeni"), "Save");
}

TEST(Catalogue, AMalformedTextIsRefusedWithItsLine) {
  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", "line 2: a malformed string"},
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", "line 2: a malformed string"},
      {"\"stray\"\n", "line 1: a continuation line outside an entry"},
      {"msgid \"a\"\n", "line 1: msgid without its msgstr"},
      {"msgstr \"b\"\n", "line 1: msgstr without its msgid"},
      {"msgid \"a\"\nmsgid \"b\"\n", "line 2: a second msgid"},
      {"msgid \"a\"\nmsgid_plural \"b\"\n", "line 2: an unknown keyword"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
       "line 4: a second entry for the same text"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

// The game holds each catalogue without its comments and header: the same
// entries as the file, each with its context, text and fuzzy flag.
TEST(Catalogue, TheBuiltInCataloguesHoldEveryEntryOfTheirFiles) {
  // With no catalogues the loop below would check nothing and still pass.
  ASSERT_FALSE(BuiltInCatalogues().empty());
  for (const BuiltInCatalogue& builtIn : BuiltInCatalogues()) {
    const Catalogue file =
        Parsed(ReadWholeFile(SourcePath("data/lang/" + std::string(builtIn.code) + ".po")));
    const Catalogue held = Parsed(builtIn.poText);
    EXPECT_EQ(builtIn.poText.find("\n#:"), std::string_view::npos) << "a comment is held";
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(held.Entries().size(), file.Entries().size()) << builtIn.code;
    for (size_t i = 0; i < file.Entries().size(); ++i) {
      const CatalogueEntry &want = file.Entries()[i], &got = held.Entries()[i];
      // References are left out because the held text has no such comments. The line number only
      // helps find a differing entry in the file.
      EXPECT_EQ(std::tie(got.context, got.czech, got.text, got.fuzzy),
                std::tie(want.context, want.czech, want.text, want.fuzzy))
          << builtIn.code << ".po line " << want.line;
    }
  }
}

TEST(Language, CzechSpeaksAsWrittenAndEnglishFromItsCatalogue) {
  LanguageGuard guard;
  EXPECT_EQ(CurrentLanguage(), "cs");
  EXPECT_EQ(Tr("Tak do akce!"), "Tak do akce!");
  ASSERT_TRUE(UseLanguage("en"));
  EXPECT_EQ(CurrentLanguage(), "en");
  // The Czech text itself is the key, so it must match the catalogue's msgid exactly.
  EXPECT_EQ(Tr("Tak do akce!"), "Let's get to it!");
  // A text the catalogue lacks, such as a level file's own, shows as written.
  EXPECT_EQ(TrIn(kLevelTextContext, "7 - Muj vlastni ostrov"), "7 - Muj vlastni ostrov");
  EXPECT_EQ(
      TrIn(kLevelTextContext, "1 - Prvni akce. Sezbyram sest diamantu a pak rovnou na letiste!"),
      "1 - First job. I collect six diamonds and then head straight for the airport!");
  // A refused language leaves the current one in force.
  EXPECT_FALSE(UseLanguage("xx"));
  EXPECT_EQ(CurrentLanguage(), "en");
}

TEST(Language, TheLocaleNamesTheFirstLanguageWithACatalogue) {
  // The variables are tried in the order listed, and a language without a catalogue is passed over
  // instead of ending the search: LC_ALL=de_DE.UTF-8 with LANG=en_US gives "en". LANGUAGE may hold
  // a list, so de:fr:en_GB:cs skips two names and stops at "en". Territory, encoding and modifier
  // are ignored, as is case. An empty result means that no variable named a usable language.
  const struct {
    std::vector<std::string> variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::string language;
  } cases[] = {
      {{"", "", "", ""}, ""},
      {{"", "", "", "C.UTF-8"}, ""},
      {{"", "", "", "en_GB.UTF-8"}, "en"},
      {{"", "", "", "cs_CZ.UTF-8"}, "cs"},
      {{"", "de_DE.UTF-8", "", "en_US"}, "en"},
      {{"de:fr:en_GB:cs", "", "", "cs_CZ"}, "en"},
      {{"", "", "EN_au@euro", ""}, "en"},
      {{"cs", "en_GB.UTF-8", "", ""}, "cs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.variables), c.language) << c.variables[0] << c.variables[1];
  }
}

TEST(Language, ADashLangOptionComesFirstAndAnUnknownOneIsRefused) {
  LanguageGuard guard;
  std::string report;
  EXPECT_TRUE(ChooseLanguage({"--lang", "cs"}, {"", "", "", "en_GB.UTF-8"}, report));
  EXPECT_EQ(CurrentLanguage(), "cs");
  EXPECT_TRUE(ChooseLanguage({"--lang=en"}, {"", "", "", "cs_CZ"}, report));
  EXPECT_EQ(CurrentLanguage(), "en");
  // "C" names no language, so the choice falls back to Czech even though the call before had set
  // English.
  EXPECT_TRUE(ChooseLanguage({}, {"", "", "", "C"}, report));
  EXPECT_EQ(CurrentLanguage(), "cs");
  // English is set here so that the last check can tell a refused option, which changes nothing,
  // from a fall back to Czech.
  EXPECT_TRUE(ChooseLanguage({}, {"", "", "", "en_US.UTF-8"}, report));
  EXPECT_EQ(CurrentLanguage(), "en");
  EXPECT_FALSE(ChooseLanguage({"--lang", "xx"}, {}, report));
  EXPECT_EQ(report, "unknown language 'xx'; the languages are: cs en");
  // An option with no value after it has its own message, which replaces the earlier one in
  // report.
  EXPECT_FALSE(ChooseLanguage({"--lang"}, {}, report));
  EXPECT_EQ(report, "missing value for --lang; the languages are: cs en");
  EXPECT_EQ(CurrentLanguage(), "en");
}

// The window's words reach its device in the player's language, every one of
// them: its notices and its one line about its own file.
TEST(Language, TheWindowSpeaksThePlayersLanguage) {
  LanguageGuard guard;
  // The default member values are the Czech texts, which also serve as the keys for translation.
  const WindowTexts czech;
  EXPECT_EQ(Translated(czech, Tr).scalingFit, "Obraz: vyplnit okno");
  ASSERT_TRUE(UseLanguage("en"));
  const WindowTexts english = Translated(czech, Tr);
  EXPECT_EQ(english.scalingFit, "Picture: fill the window");
  // This list is kept by hand: a new text in WindowTexts is checked only once it is added here.
  for (const auto member :
       {&WindowTexts::scalingFit, &WindowTexts::scalingWhole, &WindowTexts::shotSaved,
        &WindowTexts::shotFailed, &WindowTexts::fileIgnored, &WindowTexts::fileUnwritable,
        &WindowTexts::fileNotAFile, &WindowTexts::fileTooLarge, &WindowTexts::fileBadLine}) {
    EXPECT_NE(english.*member, czech.*member) << "untranslated: " << czech.*member;
  }
  TempFolder folder;
  folder.Write("window.ini", "scaling=blurry\n");
  // Capture has to start before the file is read, because the complaint is written to stderr
  // during the read. The expected line joins the translated notice, the path, and the number and
  // content of the bad line.
  testing::internal::CaptureStderr();
  ReadWindowFile(folder.File("window.ini"), english);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vant02: the window file is damaged, the game skips it: " + folder.File("window.ini") +
                " (line 1: scaling=blurry)\n");
}

// The editor's new level carries its text in Czech, as the file's texts are,
// and the game shows it in the player's language.
TEST(Language, TheEditorsNewLevelIsNamedInThePlayersLanguage) {
  LanguageGuard guard;
  const std::string text = EmptyLevel().Field(HeaderLine::Text);
  EXPECT_EQ(text, "Nova uroven");
  ASSERT_TRUE(UseLanguage("en"));
  // Built again under English to show that the level's own text does not follow the language; only
  // the lookup by TrIn below translates it.
  EXPECT_EQ(EmptyLevel().Field(HeaderLine::Text), "Nova uroven") << "the file stays Czech";
  EXPECT_EQ(TrIn(kLevelTextContext, text), "New level");
}
