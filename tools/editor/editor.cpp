// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/editor.h"

#include <algorithm>
#include <cstdio>

#include "base/program_exit.h"
#include "play/game.h"
#include "tools/editor/edit_tools.h"
#include "tools/editor/editor_view.h"
#include "tools/editor/test_play.h"
#include "world/data_file.h"
#include "world/file_names.h"
#include "world/level_link.h"
#include "world/translate.h"

namespace {

constexpr std::string_view kMechanicsOfShippedSet = "MECHANICS.TXT";
constexpr std::string_view kShippedSet = "kvol2.dat";
constexpr std::string_view kStartedFromLink = TrNoop("Uroven z odkazu; F2 ji ulozi jako ");
constexpr std::string_view kLinkReady = TrNoop("Odkaz na uroven je pripraven.");

}  // namespace

Editor::Editor(Game& game, std::string fileName)
    : game_(game), fileName_(std::move(fileName)), history_(LevelSet{{EmptyLevel()}}) {
  Load();
}

Editor::Editor(Game& game, std::string fileName, LevelSet start)
    : game_(game), fileName_(std::move(fileName)), history_(std::move(start)), savedRevision_(-1) {
  Say(Tr(kStartedFromLink) + fileName_);
}

void Editor::Load() {
  if (!game_.files.Exists(fileName_)) {
    Say(Tr("Novy soubor urovni: ") + fileName_);
    return;
  }
  TextFile file = game_.files.Read(fileName_);
  std::string text;
  while (!file.AtEnd()) text.push_back(static_cast<char>(file.ReadChar()));
  auto parsed = ParseLevelSet(text);
  if (auto* error = std::get_if<SetError>(&parsed)) {
    throw ProgramExit{kBadLevelSetExitCode,
                      fileName_ + ":" + std::to_string(error->line) + ": " + error->reason};
  }
  history_ = EditHistory(std::get<LevelSet>(std::move(parsed)));
  ReadMechanics();
  Say(Tr("Soubor ") + fileName_ + ": " + std::to_string(Set().levels.size()) + Tr(" urovni"));
}

std::string Editor::MechanicsFileName() const {
  if (SameIgnoringCase(fileName_, kShippedSet)) return std::string(kMechanicsOfShippedSet);
  return fileName_ + ".mechanics";
}

void Editor::ReadMechanics() {
  if (!game_.files.Exists(MechanicsFileName())) return;
  TextFile file = game_.files.Read(MechanicsFileName());
  LevelSet set = history_.Set();
  for (auto& level : set.levels) {
    std::string line = file.ReadTextLine();
    const size_t words = line.find(' ');
    level.mechanics = words == std::string::npos ? "" : line.substr(words + 1);
  }
  history_ = EditHistory(std::move(set));
}

std::string Editor::MechanicsText() const {
  std::string text;
  int n = 0;
  for (const auto& level : Set().levels) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d ", ++n);
    text += number;
    text += level.mechanics.empty() ? "exempt walking no mechanic named" : level.mechanics;
    text += "\r\n";
  }
  return text;
}

std::vector<Mechanic> Editor::MechanicsOf(const EditLevel& level) const {
  std::vector<Mechanic> mechanics;
  for (const std::string& word : SplitWords(level.mechanics)) {
    if (word == "exempt") return {};
    if (auto m = MechanicOfWord(word)) mechanics.push_back(*m);
  }
  return mechanics;
}

EditLevel& Editor::Editing() { return history_.Begin().levels[static_cast<size_t>(level_)]; }
const EditLevel& Editor::Current() const { return Set().levels[static_cast<size_t>(level_)]; }
char Editor::CurrentChar() const { return Palette()[tile_].mapChar; }

const LevelCheck& Editor::Check() {
  if (checkedRevision_ != history_.Revision() || checkedLevel_ != level_) {
    check_ = CheckEditedLevel(Set(), level_ + 1, MechanicsOf(Current()));
    checkedRevision_ = history_.Revision();
    checkedLevel_ = level_;
    finding_ = 0;
  }
  return check_;
}

Editor::Input Editor::NextInput() {
  // The pointer is polled with the keys; the wait lets the device show the picture.
  constexpr int kPollMs = 10;
  for (;;) {
    Input input;
    if (game_.device.PointerReady()) {
      input.isPointer = true;
      input.pointer = game_.device.TakePointer();
      return input;
    }
    if (game_.console.KeyWaiting()) {
      input.character = game_.console.GetKey();
      if (input.character == 0) input.scanCode = game_.console.GetKey();
      return input;
    }
    game_.console.WaitMs(kPollMs);
  }
}

void Editor::HandlePointer(const PointerEvent& event) {
  using Kind = PointerEvent::Kind;
  const int x = std::clamp(event.x / 10, 0, kMapColumns - 1);
  const int y = std::clamp(event.y / 10, 0, kMapRows - 1);
  if (event.kind == Kind::Down && !dragging_) {
    // The strips answer a press where they stand over the border rows.
    if (y == 0 && cursorY_ != 0) return Do(EditCommand::NextFinding);
    if (y == kMapRows - 1 && cursorY_ != kMapRows - 1) return Do(EditCommand::Palette);
    dragging_ = true;
  }
  if (!dragging_) return;
  cursorX_ = x;
  cursorY_ = y;
  Paint(Editing(), x, y, CurrentChar());
  if (event.kind == Kind::Up) {
    dragging_ = false;
    history_.Commit();
  }
}

int Editor::Run() {
  if (game_.graphics.EnterGraphics() != 0) game_.console.EndProgram(1);
  for (;;) {
    Draw();
    const Input input = NextInput();
    if (input.isPointer) {
      HandlePointer(input.pointer);
      continue;
    }
    if (dragging_) {
      // A key ends a drag whose release never came.
      dragging_ = false;
      history_.Commit();
    }
    const auto command = CommandOfKey(input.character, input.scanCode);
    if (!command) continue;
    if (*command == EditCommand::Quit) {
      const bool unsaved = history_.Revision() != savedRevision_;
      if (!unsaved || quitAsked_) return 0;
      quitAsked_ = true;
      Say(Tr("Zmeny nejsou ulozeny. Esc jeste jednou konci bez ulozeni, F2 ulozi."));
      continue;
    }
    quitAsked_ = false;
    Do(*command);
  }
}

void Editor::Do(EditCommand command) {
  const auto move = [&](int dx, int dy) {
    cursorX_ = std::clamp(cursorX_ + dx, 0, kMapColumns - 1);
    cursorY_ = std::clamp(cursorY_ + dy, 0, kMapRows - 1);
  };
  const size_t tiles = Palette().size();
  switch (command) {
    case EditCommand::CursorUp:
      move(0, -1);
      break;
    case EditCommand::CursorDown:
      move(0, 1);
      break;
    case EditCommand::CursorLeft:
      move(-1, 0);
      break;
    case EditCommand::CursorRight:
      move(1, 0);
      break;
    case EditCommand::Paint:
      Paint(Editing(), cursorX_, cursorY_, CurrentChar());
      history_.Commit();
      break;
    case EditCommand::Pick: {
      const char c = Current().At(cursorX_, cursorY_);
      const auto palette = Palette();
      for (size_t i = 0; i < palette.size(); ++i) {
        if (palette[i].mapChar == c) tile_ = i;
      }
      break;
    }
    case EditCommand::Rectangle:
      if (!anchor_) {
        anchor_ = {cursorX_, cursorY_};
        Say(Tr("Roh obdelniku je tady; O v protejsim rohu ho vyplni."));
      } else {
        FillRect(Editing(), anchor_->first, anchor_->second, cursorX_, cursorY_, CurrentChar());
        history_.Commit();
        anchor_.reset();
      }
      break;
    case EditCommand::Fill:
      FloodFill(Editing(), cursorX_, cursorY_, CurrentChar());
      history_.Commit();
      break;
    case EditCommand::PreviousTile:
      tile_ = (tile_ + tiles - 1) % tiles;
      break;
    case EditCommand::NextTile:
      tile_ = (tile_ + 1) % tiles;
      break;
    case EditCommand::Palette:
      RunPalette();
      break;
    case EditCommand::Fields:
      RunFields();
      break;
    case EditCommand::Undo:
      if (!history_.Undo()) Say(Tr("Neni co vratit."));
      level_ = std::min(level_, static_cast<int>(Set().levels.size()) - 1);
      break;
    case EditCommand::Redo:
      if (!history_.Redo()) Say(Tr("Neni co opakovat."));
      level_ = std::min(level_, static_cast<int>(Set().levels.size()) - 1);
      break;
    case EditCommand::NextFinding: {
      const auto& findings = Check().findings;
      if (findings.empty()) {
        Say(Tr("Zadne nalezy: uroven je v poradku."));
        break;
      }
      const Finding& f = findings[finding_ % findings.size()];
      if (f.x >= 0) {
        cursorX_ = std::clamp(f.x, 0, kMapColumns - 1);
        cursorY_ = std::clamp(f.y, 0, kMapRows - 1);
      }
      Say(f.text);
      ++finding_;
      break;
    }
    case EditCommand::ShowReach:
      showReach_ = !showReach_;
      break;
    case EditCommand::Play:
      PlayLevel();
      break;
    case EditCommand::KeepSolution:
      KeepSolution();
      break;
    case EditCommand::ShareLink:
      game_.device.Share(EncodeLevelLink(LevelBlockText(Current())));
      Say(Tr(kLinkReady));
      break;
    case EditCommand::Save:
      Save();
      break;
    case EditCommand::PreviousLevel:
      level_ = std::max(level_ - 1, 0);
      break;
    case EditCommand::NextLevel:
      level_ = std::min(level_ + 1, static_cast<int>(Set().levels.size()) - 1);
      break;
    case EditCommand::AddLevel:
    case EditCommand::CopyLevel:
    case EditCommand::RemoveLevel:
    case EditCommand::MoveLevelEarlier:
    case EditCommand::MoveLevelLater:
      LevelAction(command);
      break;
    case EditCommand::Help: {
      const auto pages = EditorHelpPages();
      Say(pages[helpPage_++ % pages.size()]);
      break;
    }
    case EditCommand::Quit:
      break;
  }
}

void Editor::LevelAction(EditCommand command) {
  const size_t count = Set().levels.size();
  const auto at = static_cast<size_t>(level_);
  switch (command) {
    case EditCommand::AddLevel:
    case EditCommand::CopyLevel: {
      if (count >= kMaxSetLevels) {
        Say(Tr("Sada ma uz 50 urovni, vic jich hra neunese."));
        return;
      }
      auto& levels = history_.Begin().levels;
      const EditLevel added = command == EditCommand::AddLevel ? EmptyLevel() : levels[at];
      levels.insert(levels.begin() + static_cast<long>(at) + 1, added);
      ++level_;
      break;
    }
    case EditCommand::RemoveLevel: {
      if (count == 1) {
        Say(Tr("Posledni uroven sady smazat nelze."));
        return;
      }
      auto& levels = history_.Begin().levels;
      levels.erase(levels.begin() + static_cast<long>(at));
      level_ = std::min(level_, static_cast<int>(levels.size()) - 1);
      break;
    }
    case EditCommand::MoveLevelEarlier:
    case EditCommand::MoveLevelLater: {
      const int to = level_ + (command == EditCommand::MoveLevelEarlier ? -1 : 1);
      if (to < 0 || to >= static_cast<int>(count)) return;
      auto& levels = history_.Begin().levels;
      std::swap(levels[at], levels[static_cast<size_t>(to)]);
      level_ = to;
      break;
    }
    default:
      return;
  }
  history_.Commit();
}

void Editor::Save() {
  try {
    game_.files.WriteWhole(fileName_, LevelSetText(Set()));
    game_.files.WriteWhole(MechanicsFileName(), MechanicsText());
    savedRevision_ = history_.Revision();
    Say(Tr("Ulozeno: ") + fileName_);
  } catch (const ProgramExit& failed) {
    Say(Tr("Ulozit se nepodarilo: ") + failed.report);
  }
}

void Editor::PlayLevel() {
  const PlayOutcome outcome = PlayTestLevel(game_, Set(), level_ + 1);
  game_.graphics.EnterGraphics();
  if (outcome.won) {
    wonRevision_ = history_.Revision();
    wonLevel_ = level_;
    wonKeys_ = outcome.keys;
    Say(Tr("Vyhrano! K ulozi tahy jako reseni urovne."));
  } else {
    Say(Tr("Hra skoncila bez vyhry."));
  }
}

void Editor::KeepSolution() {
  if (!Won() || wonLevel_ != level_ || wonKeys_.empty()) {
    Say(Tr("Reseni lze ulozit jen po vyhre, dokud se uroven nezmeni."));
    return;
  }
  char name[32];
  std::snprintf(name, sizeof name, ".%02d.keys", level_ + 1);
  try {
    game_.files.WriteWhole(fileName_ + name, wonKeys_);
    Say(Tr("Reseni ulozeno: ") + fileName_ + name);
  } catch (const ProgramExit& failed) {
    Say(Tr("Ulozit se nepodarilo: ") + failed.report);
  }
}

void Editor::Draw() {
  EditorPicture picture;
  picture.level = &Current();
  picture.levelNumber = level_ + 1;
  picture.levelCount = static_cast<int>(Set().levels.size());
  picture.cursorX = cursorX_;
  picture.cursorY = cursorY_;
  picture.anchor = anchor_;
  picture.tile = Palette()[tile_];
  picture.check = &Check();
  picture.showReach = showReach_;
  picture.unsaved = history_.Revision() != savedRevision_;
  picture.won = Won() && wonLevel_ == level_;
  picture.message = message_.empty() ? EditorHelpLine() : message_;
  DrawEditor(game_.graphics, picture);
  message_.clear();
}

void Editor::RunPalette() {
  const auto palette = Palette();
  size_t at = tile_;
  for (;;) {
    DrawPaletteBox(game_.graphics, palette, at);
    const Input input = NextInput();
    if (input.isPointer) {
      if (input.pointer.kind != PointerEvent::Kind::Down) continue;
      const auto entry = PaletteEntryAt(palette.size(), input.pointer.x, input.pointer.y);
      if (entry) tile_ = *entry;
      return;
    }
    const uint8_t c = input.character, scan = input.scanCode;
    const int columns = kPaletteColumns;
    if (c == 0 && scan == Key::Left) at = (at + palette.size() - 1) % palette.size();
    if (c == 0 && scan == Key::Right) at = (at + 1) % palette.size();
    if (c == 0 && scan == Key::Up && at >= static_cast<size_t>(columns)) at -= columns;
    if (c == 0 && scan == Key::Down && at + columns < palette.size()) at += columns;
    if (c == 0 && scan == Key::Home) at = 0;
    if (c == 0 && scan == Key::End) at = palette.size() - 1;
    if (c == Key::Enter || c == ' ') {
      tile_ = at;
      return;
    }
    if (c == Key::Esc || c == Key::Tab) return;
  }
}

void Editor::RunFields() {
  const auto rows = EditorFieldRows();
  size_t at = 0;
  history_.Begin();
  for (;;) {
    DrawFieldsBox(game_.graphics, Current(), at);
    const Input input = NextInput();
    EditLevel& level = Editing();
    if (input.isPointer) {
      if (input.pointer.kind != PointerEvent::Kind::Down) continue;
      const auto row = FieldRowAt(input.pointer.x, input.pointer.y);
      if (!row) break;
      at = *row;
      if (rows[at].mechanic) ToggleMechanic(level, *rows[at].mechanic);
      continue;
    }
    const uint8_t c = input.character, scan = input.scanCode;
    const FieldRow& row = rows[at];
    if (c == 0 && scan == Key::Up) at = (at + rows.size() - 1) % rows.size();
    if (c == 0 && scan == Key::Down) at = (at + 1) % rows.size();
    if (c == Key::Enter || c == Key::Esc) break;
    if (row.mechanic) {
      if (c == ' ') ToggleMechanic(level, *row.mechanic);
      continue;
    }
    std::string& value = level.Field(row.line);
    if (c == 0 && (scan == Key::Left || scan == Key::Right) && !row.text) {
      value = std::to_string(std::atoi(value.c_str()) + (scan == Key::Left ? -1 : 1));
    } else if (c == Key::Backspace) {
      if (!value.empty()) value.pop_back();
    } else if (c >= ' ' && c < 127 && value.size() < (row.text ? 255u : 6u)) {
      if (row.text || (c >= '0' && c <= '9') || (c == '-' && value.empty())) {
        value.push_back(static_cast<char>(c));
      }
    }
  }
  // Every line of the level file must hold a character.
  EditLevel& level = Editing();
  for (size_t i = 0; i < level.header.size(); ++i) {
    if (level.header[i].empty())
      level.header[i].push_back(i == size_t(HeaderLine::Text) ? ' ' : '0');
  }
  history_.Commit();
}
