// SPDX-License-Identifier: GPL-2.0-or-later
// Every catalogue's texts can be drawn by the game's font and fit where the
// Czech ones stand: each entry is measured against the room of the place
// that draws it. Where an English text does not fit, the English is to be
// shortened, never the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "platform/common/pause_banner.h"
#include "test_kit.h"
#include "world/builtin_catalogues.h"
#include "world/catalogue.h"
#include "world/tiles.h"
#include "world/translate.h"

namespace {

// The message line: 640 pixels of 8-pixel characters, centred.
constexpr int kMessageLine = 640 / 8;
// The editor's palette names (beside a sprite, in a column 200 pixels wide),
// its header box's labels (up to the values) and its mechanics' names.
constexpr int kPaletteName = 22;
constexpr int kFieldLabel = (250 - 30) / 8;
constexpr int kMechanicName = 12;
// The widest number a count message shows, "-32768".
constexpr int kWidestCount = 6;

struct Place {
  std::string_view czech;
  int room;  // characters
  std::string_view where;
};

// Each text by where it is drawn, with its room in characters there. Texts of
// play not named here, and the level file's, stand on the message line.
// clang-format off
constexpr Place kPlaces[] = {
    // The main menu: rows of 39 columns, the title and the footer in its frame.
    {"Nova  hra", 39, "menu row"}, {"Nastaveni", 39, "menu row"},
    {"Nacteni hry", 39, "menu row"}, {"O hre VANT 02", 39, "menu row"},
    {"Titulky", 39, "menu row"}, {"Navod", 39, "menu row"},
    {"Setric  obrazovky", 39, "menu row"}, {"Konec", 39, "menu row"},
    {"M E N U", 15, "menu frame title"}, {"Stiskni Enter", 20, "menu frame footer, ending"},
    // The pop-up window of columns 5 to 75.
    {"K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen", 70, "message box"},
    {"K tomuto prikazu je treba soubor VANT02.TXT a ten nebzl nalezen", 70, "message box"},
    {"Stiskni libovolnou klavesu.", 71, "message box prompt"},
    // The settings rows from column 20: five blanks, the words, the value
    // ("ano" or "ne", or up to four digits and " MHz" with nine blanks).
    {"Zvuk: ", 80 - 19 - 5 - 3 - 1, "settings row"},
    {"Peprne poznamky agenta: ", 80 - 19 - 5 - 3 - 1, "settings row"},
    {"Prilety a odlety vrtulnikem: ", 80 - 19 - 5 - 3 - 1, "settings row"},
    {"Turbo vaseho pocitace je: ", 80 - 19 - 5 - 4 - 13, "settings row"},
    {"ano", 3, "settings value"}, {"ne", 3, "settings value"},
    // The save and load box, 16-pixel letters between x 159 and 471.
    {"Nacteni", (471 - 159 - 8) / 16, "save box title"},
    {"Ulozeni", (471 - 159 - 8) / 16, "save box title"},
    {"Nemohu slouzit, nebot nemam k dispozici soubor KVOL2.SAV", kMessageLine, "message line"},
    // The code box, the same frame.
    {"Zadej kod", (471 - 159 - 8) / 16, "code box title"},
    // The status bar: "- N" diamonds from x 93, the label, the missing
    // count, up to the bomb's sprite at x 270; the fuse label from x 476 to
    // the countdown field at x 615.
    {"  zbyva - ", (270 - 93) / 8 - 5 - 3, "status bar"},
    {"Cas do vybuchu T-", (615 - 476) / 8, "status bar fuse"},
    // The ending after the last level: 8-pixel lines centred, a 16-pixel title.
    {"K O N E C", 640 / 16, "ending title"},
    {"Satan je porazen a vsech padesat urovni je za mnou.", kMessageLine, "ending"},
    {"Vrtulnik me veze domu. Uz nikdy do pekla!", kMessageLine, "ending"},
    {"Posledni uroven je za mnou.", kMessageLine, "ending"},
    {"Vrtulnik me veze domu.", kMessageLine, "ending"},
    {"Gratuluji, agente!", kMessageLine, "ending"},
    // The game-over screen: the word centred on column 40 between two lines.
    {"v", 21, "game over"}, {"Z A L V O R", 80 - 35 + 1, "game over"},
    // The cast page: each label up to the next sprite on its row or the edge.
    {"Hraji:", 640 / 16, "cast title"},
    {"Ty", (320 - 60) / 8, "cast"}, {"Tvuj sverenec", (320 - 70) / 8, "cast"},
    {"Nesmrtelnost", (320 - 80) / 8, "cast"}, {"Letiste", (320 - 90) / 8, "cast"},
    {"Zivot", (320 - 100) / 8, "cast"}, {"Smrt", (320 - 110) / 8, "cast"},
    {"Cerna dira", (320 - 120) / 8, "cast"}, {"Samuraj", (320 - 130) / 8, "cast"},
    {"Pancir", (320 - 60) / 8, "cast"}, {"Zed", (110 - 70) / 8, "cast"},
    {"Polozed", (320 - 140) / 8, "cast"}, {"Kouzelna zed", (320 - 80) / 8, "cast"},
    {"Smrtelne policko", (320 - 90) / 8, "cast"}, {"Pancirove dvere", (320 - 100) / 8, "cast"},
    {"Modry klic", (320 - 110) / 8, "cast"}, {"Drevene dvere", (320 - 120) / 8, "cast"},
    {"Hnedy klic", (320 - 130) / 8, "cast"}, {"Kamen", (320 - 140) / 8, "cast"},
    {"Diamant", (320 - 150) / 8, "cast"}, {"Trava", (320 - 160) / 8, "cast"},
    {"Nic", (320 - 170) / 8, "cast"}, {"Kolo", (320 - 180) / 8, "cast"},
    {"Pruchod nahoru", (640 - 380) / 8, "cast"}, {"Pruchod dolu", (640 - 378) / 8, "cast"},
    {"Pruchod doprava", (640 - 376) / 8, "cast"}, {"Pruchod doleva", (640 - 374) / 8, "cast"},
    {"Pruchod nahoru a dolu", (640 - 372) / 8, "cast"},
    {"Pruchod doleva a doprava", (640 - 370) / 8, "cast"},
    {"Pruchod vsemi smery", (640 - 368) / 8, "cast"},
    {"Pruraznik nahoru", (640 - 368) / 8, "cast"}, {"Pruraznik dolu", (640 - 372) / 8, "cast"},
    {"Pruraznik doleva", (640 - 376) / 8, "cast"}, {"Pruraznik doprava", (640 - 380) / 8, "cast"},
    {"Naloz dinamitu", (640 - 354) / 8, "cast"}, {"Odpalovac dinamitu", (640 - 364) / 8, "cast"},
    {"Bomba", (640 - 364) / 8, "cast"}, {"Teleporter", (480 - 380) / 8, "cast"},
    // The credits page's 16-pixel captions, centred.
    {"Namet a scenar:", 640 / 16, "credits"}, {"Grafika:", 640 / 16, "credits"},
    {"Zvuk:", 640 / 16, "credits"}, {"Rezie:", 640 / 16, "credits"},
    // The logo animation: the words end their slide at x 255.
    {"ve spolecnosti", (640 - 255) / 8, "logo"},
    // The screen saver's boxes: ten columns inside, the weekday one in.
    {"Nedele", 9, "saver clock"}, {"Pondeli", 9, "saver clock"}, {" Utery", 9, "saver clock"},
    {"Streda", 9, "saver clock"}, {"Ctvrtek", 9, "saver clock"}, {" Patek", 9, "saver clock"},
    {"Sobota", 9, "saver clock"}, {"setri vasi", 10, "saver box"}, {"obrazovku ", 10, "saver box"},
    // One-line reports in the terminal's 80 columns, with a number and a file
    // name of their own.
    {"Chyba vstupu/vystupu ", 24, "error report"}, {"soubor nenalezen", 32, "error report"},
    {"cesta nenalezena", 32, "error report"}, {"prilis mnoho otevrenych souboru", 32, "error report"},
    {"pristup odepren", 32, "error report"}, {"chyba cteni z disku", 32, "error report"},
    {"chyba zapisu na disk", 32, "error report"}, {"neplatny format cisla", 32, "error report"},
    {"soubor je prilis velky", 32, "error report"}, {"chyba souboru", 32, "error report"},
    {"Nedostatek pameti", 80, "error report"},
    {"Chyba 203 (nedostatek pameti)", 80, "error report"},
    {"Hra uz v teto slozce bezi: ", 40, "second copy report"},
    // The word over a paused picture, in the banner's own letters.
    {"PAUZA", 8, "pause banner"},
    // The save that fails, on the message line.
    {"Nemohu slouzit, hru se nepodarilo ulozit do KVOL2.SAV", kMessageLine, "message line"},
    // The start's other one-line reports, with a folder or file name after them.
    {"Slozku hry nelze zamknout", 40, "folder lock report"},
    {"Ponechavam vlastni soubor hrace: ", 40, "kept-file report"},
    {"Chyba ", 24, "error report"},
    // The page's note on a link it cannot read, its reason after it.
    {"Odkaz na uroven nelze precist: ", 40, "page note"},
    // The window's notices over the picture (8-pixel letters, a 4-pixel
    // margin), a screenshot's with its path after it.
    {"Obraz: vyplnit okno", (640 - 8) / 8, "window notice"},
    {"Obraz: cele nasobky, ostre", (640 - 8) / 8, "window notice"},
    {"Snimek ulozen: ", 40, "window notice"}, {"Snimek nelze ulozit: ", 40, "window notice"},
    // The window's and the tape's lines on the terminal, a path and a reason after them.
    {"vant02: soubor okna je poskozeny, hra ho preskakuje: ", 60, "window file report"},
    {"vant02: soubor okna nelze zapsat: ", 60, "window file report"},
    {"neni to soubor", 32, "window file report"}, {"je prilis velky", 32, "window file report"},
    {"radek ", 8, "window file report"},
    {"zaznam hry nelze zapsat: ", 32, "tape report"}, {"nelze vytvorit slozku ", 32, "tape report"},
    // A level link's reasons, in one line.
    {"Odkaz je poskozeny: neni v nem cela uroven.", kMessageLine, "link report"},
    {"Odkaz je prilis dlouhy.", kMessageLine, "link report"},
    {"Odkaz neni uroven teto hry.", kMessageLine, "link report"},
    {"Uroven v odkazu je prilis velka.", kMessageLine, "link report"},
    // The editor draws with font 0 in 8-pixel columns. Its texts not named
    // here stand on its message line of 80 columns. The box titles are
    // centred inside the frames of the palette (x 10 to 629) and the header
    // box (x 20 to 619).
    {"Paleta: sipky vyber, Enter vezmi, Esc zpet", (629 - 10 - 6) / 8, "editor palette title"},
    {"Hlavicka urovne: sipky, psani, mezernik, Enter hotovo", (619 - 20 - 6) / 8,
     "editor header title"},
    {"Uroven je o mechanikach:", (619 - 8 - 30) / 8, "editor header"},
    // The palette's names beside their sprites (the tiles' cast names too).
    {"Start samuraje", kPaletteName, "editor palette"}, {"Start hrace", kPaletteName, "editor palette"},
    {"Teleporter A", kPaletteName, "editor palette"}, {"Teleporter B", kPaletteName, "editor palette"},
    {"Spoust Satana", kPaletteName, "editor palette"},
    // The header box's labels, up to the values at x 250.
    {"Diamantu k odletu", kFieldLabel, "editor header"}, {"Kolo (1 ano, 0 ne)", kFieldLabel, "editor header"},
    {"Prodleva tahu (ms)", kFieldLabel, "editor header"}, {"Bomby", kFieldLabel, "editor header"},
    {"Modre klice", kFieldLabel, "editor header"}, {"Hnede klice", kFieldLabel, "editor header"},
    {"Zapalnice bomby (tahy)", kFieldLabel, "editor header"}, {"Text urovne", kFieldLabel, "editor header"},
    // A mechanic's name: a row of the header box, and in quotes in a finding
    // after a prefix of at most 65 columns.
    {"kolo", kMechanicName, "editor mechanic"}, {"bomby", kMechanicName, "editor mechanic"},
    {"dynamit", kMechanicName, "editor mechanic"}, {"kameny", kMechanicName, "editor mechanic"},
    {"pruraznici", kMechanicName, "editor mechanic"}, {"sverenec", kMechanicName, "editor mechanic"},
    {"dvere", kMechanicName, "editor mechanic"}, {"cerne diry", kMechanicName, "editor mechanic"},
    {"kouzelne zdi", kMechanicName, "editor mechanic"}, {"polozdi", kMechanicName, "editor mechanic"},
    {"teleporty", kMechanicName, "editor mechanic"}, {"pruchody", kMechanicName, "editor mechanic"},
    {"Na mape chybi mechanika ", kMessageLine - kMechanicName - 3, "editor message line"},
    {"Uroven se da vyhrat i bez mechaniky ", kMessageLine - kMechanicName - 3, "editor message line"},
    // A finding with two numbers (the diamonds asked for, -32768 at the widest,
    // and those within reach, four digits) and a full stop.
    {"Na letiste se nedostanu s ", 40, "editor message line"},
    {" diamanty: dosahnu nejvys na ", kMessageLine - 40 - 6 - 4 - 1, "editor message line"},
    // Messages with a file name after them (8.3, and ".NN.keys" for a solution).
    {"Novy soubor urovni: ", kMessageLine - 12, "editor message line"},
    {"Ulozeno: ", kMessageLine - 12, "editor message line"},
    {"Reseni ulozeno: ", kMessageLine - 12 - 8, "editor message line"},
    {"Ulozit se nepodarilo: ", 24, "editor message line"},
};

// The editor's status strip from column 33 to 78: the level and the count
// of levels, then each mark with two blanks before it.
constexpr int kStatusRoom = 78 - 33;
constexpr std::string_view kStatusWords[] = {"uroven ", "nalezy ", "neulozeno", "vyhrano"};
constexpr int kStatusNumbers = 5 + 3;  // "50/50" and a count of findings
constexpr int kStatusBlanks = 3 * 2;
// clang-format on

// The message line's texts with a number: prefix, count, suffix together.
constexpr std::pair<std::string_view, std::string_view> kCountMessages[] = {
    {"Hura! Sezral jsem diamant cislo ", "!"},
    {"Je! Jsem na letisti a nevyzvednou me dokud nesezbyram vsech ", " diamantu."},
    {"A je to! Letim vrtulnikem do akce, sezbyrat ", " diamantu a prezit."},
};

// The menu's hotkeys: a translated label shows its letter, so it must hold it.
constexpr std::pair<std::string_view, char> kMenuHotkeys[] = {
    {"Nova  hra", 'R'}, {"Nastaveni", 'A'}, {"Nacteni hry", 'N'},       {"O hre VANT 02", 'O'},
    {"Titulky", 'T'},   {"Navod", 'V'},     {"Setric  obrazovky", 'S'}, {"Konec", 'K'},
};

// Room for texts with a context of their own.
std::optional<int> RoomInContext(const CatalogueEntry& entry) {
  if (entry.context == kLevelTextContext) return kMessageLine;
  if (entry.context == kSlotNameContext) return 33;  // a slot name's length
  if (entry.context == "file name") return 64;
  return std::nullopt;
}

// Texts only play draws stand on the message line, and so do the editor's.
bool OnlyFrom(const CatalogueEntry& entry, std::string_view folder) {
  return !entry.references.empty() &&
         std::all_of(entry.references.begin(), entry.references.end(),
                     [&](const std::string& where) { return where.starts_with(folder); });
}

// Each placed text's room, the narrowest of its places: the table's, and
// the editor's palette for the tiles' cast names.
std::map<std::string_view, int> Rooms() {
  std::map<std::string_view, int> rooms;
  const auto place = [&](std::string_view czech, int room) {
    const auto [it, added] = rooms.emplace(czech, room);
    if (!added) it->second = std::min(it->second, room);
  };
  for (const Place& p : kPlaces) place(p.czech, p.room);
  for (const TileInfo& tile : AllTiles()) {
    if (tile.levelChar != '\0' && !tile.castName.empty()) place(tile.castName, kPaletteName);
  }
  return rooms;
}

Catalogue Template() {
  std::string error;
  Catalogue pot = Catalogue::Parse(ReadWholeFile(SourcePath("data/lang/vant02.pot")), error);
  EXPECT_EQ(error, "");
  return pot;
}

std::string Named(const CatalogueEntry& entry) {
  return (entry.context.empty() ? "" : "[" + entry.context + "] ") + "\"" + entry.czech + "\"";
}

}  // namespace

TEST(CatalogueFit, EveryTextOfTheTemplateHasAKnownPlace) {
  const std::map<std::string_view, int> rooms = Rooms();
  const Catalogue pot = Template();
  for (const CatalogueEntry& entry : pot.Entries()) {
    const bool known = RoomInContext(entry) || rooms.contains(entry.czech) ||
                       OnlyFrom(entry, "play/") || OnlyFrom(entry, "tools/editor/");
    EXPECT_TRUE(known) << Named(entry) << " is drawn somewhere this check does not know";
  }
}

TEST(CatalogueFit, EveryTranslationIsDrawableAndFitsItsPlace) {
  const std::map<std::string_view, int> rooms = Rooms();
  ASSERT_FALSE(BuiltInCatalogues().empty());
  for (const BuiltInCatalogue& builtIn : BuiltInCatalogues()) {
    std::string error;
    const Catalogue catalogue = Catalogue::Parse(builtIn.poText, error);
    ASSERT_EQ(error, "") << builtIn.code;
    const auto text = [&](std::string_view czech) {
      const std::string* found = catalogue.Find("", czech);
      return found == nullptr ? std::string(czech) : *found;
    };
    for (const CatalogueEntry& entry : catalogue.Entries()) {
      // The font draws plain ASCII; the game writes no other letter.
      for (const char c : entry.text) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u <= 0x7E)
            << builtIn.code << ".po: " << Named(entry) << " holds character code " << int{u}
            << " that the font cannot draw";
      }
      int room = kMessageLine;
      if (const auto inContext = RoomInContext(entry)) {
        room = *inContext;
      } else if (const auto it = rooms.find(entry.czech); it != rooms.end()) {
        room = it->second;
      }
      for (const auto& [prefix, suffix] : kCountMessages) {
        if (entry.czech == prefix || (!suffix.empty() && entry.czech == suffix)) {
          room = kMessageLine - kWidestCount -
                 static_cast<int>(text(entry.czech == prefix ? suffix : prefix).size());
        }
      }
      EXPECT_LE(static_cast<int>(entry.text.size()), room)
          << builtIn.code << ".po: \"" << entry.text << "\" for " << Named(entry)
          << " overflows its place by " << static_cast<int>(entry.text.size()) - room;
    }
    for (const auto& [label, hotkey] : kMenuHotkeys) {
      const std::string shown = text(label);
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                              [&](char c) { return std::toupper(c) == hotkey; }))
          << builtIn.code << ".po: menu row \"" << shown << "\" lacks its key " << hotkey;
    }
    EXPECT_TRUE(PauseBannerDraws(text("PAUZA")))
        << builtIn.code << ".po: the pause banner lacks a letter of \"" << text("PAUZA") << "\"";
    int status = kStatusNumbers + kStatusBlanks;
    for (std::string_view word : kStatusWords) status += static_cast<int>(text(word).size());
    EXPECT_LE(status, kStatusRoom) << builtIn.code << ".po: the editor's status strip overflows";
    // The settings' value words overwrite each other, a trailing blank apart.
    EXPECT_LE(std::abs(static_cast<int>(text("ano").size()) - static_cast<int>(text("ne").size())),
              1)
        << builtIn.code;
  }
}
