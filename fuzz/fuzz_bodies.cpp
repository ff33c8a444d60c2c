// SPDX-License-Identifier: GPL-2.0-or-later
#include "fuzz_bodies.h"

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/common/tape_format.h"
#include "platform/common/tape_player.h"
#include "platform/headless/headless_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "world/level_file.h"
#include "world/level_link.h"
#include "world/saved_game.h"
#include "world/settings_file.h"

namespace fs = std::filesystem;

namespace {

// One game folder for the whole process, emptied before every input and
// removed when the process ends.
struct ScratchFolder {
  ScratchFolder() {
    // mkdtemp replaces the six X characters in the buffer itself and returns a pointer to that
    // buffer, or null when it fails. path takes a copy because pattern ends with the constructor.
    std::string pattern = (fs::temp_directory_path() / "vant02-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    path = made ? made : pattern.c_str();
  }
  ~ScratchFolder() {
    // The error code form reports a failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

const std::string& Folder() {
  // Created on the first call and shared by every body in the process, so inputs must run one
  // after another and never in parallel.
  static const ScratchFolder folder;
  return folder.path;
}

// Empties the folder but keeps it. Without this, a file written for one input could change the
// outcome of the next, and a failure could not be repeated from its input alone.
void Reset() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
}

// Replaces a file of the same name. With size 0 an empty file is still created, which is a
// different case from a missing one.
void Put(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(Folder() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Describes the first cell with a code that is not allowed, or returns an empty string. Allowed
// are 0 to 37 without 3, and with satanCodes the two satan tiles as well.
std::string BoardProblem(const Game& game, bool satanCodes) {
  for (int y = 0; y < Board::Rows; ++y) {
    for (int x = 0; x < Board::Columns; ++x) {
      const TileCode v = game.board.Get(x, y);
      const bool ok = (v >= 0 && v <= 37 && v != 3) ||
                      (satanCodes && (v == Tile::SatanTrigger || v == Tile::SatanDefeated));
      if (!ok) {
        return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
               std::to_string(v);
      }
    }
  }
  return "";
}

// A bad file may only end the program with the malformed-number error.
std::string ExitProblem(const ProgramExit& e) {
  // The code alone is not enough: an end with 106 but without a report counts as a problem too.
  if (e.code == 106 && !e.report.empty()) return "";
  return "unexpected end " + std::to_string(e.code) + ": " + e.report;
}

}  // namespace

std::string FuzzLevelFile(const uint8_t* data, size_t size) {
  Reset();
  Put("KVOL2.DAT", data, size);
  HeadlessDevice device;
  Game game(device, Folder());
  // The level to load comes from the file's own first byte: -1 to 50.
  game.state.level = static_cast<int16_t>(size == 0 ? 1 : data[0] % 52 - 1);
  // The second byte gives a speed from 0 to 255; inputs too short to have one use 66.
  game.settings.speedMHz = static_cast<int16_t>(size < 2 ? 66 : data[1]);
  try {
    game.board.ClearPlayRows();
    LoadLevel(game.board, game.state, game.settings, game.files);
    (void)LevelInFile(game.files, game.state.levelFileName, game.state.level + 1);
  } catch (const ProgramExit& e) {
    return ExitProblem(e);
  }
  // A load that ends normally must also leave a valid board, whatever bytes the file held.
  return BoardProblem(game, true);
}

std::string FuzzSavedGame(const uint8_t* data, size_t size) {
  Reset();
  Put("KVOL2.SAV", data, size);
  HeadlessDevice device;
  Game game(device, Folder());
  try {
    (void)ReadSlotNames(game.files);
    // The last byte picks the slot, so it is both part of the file and the choice: with ten slots,
    // 23 reads slot 3. An empty file is tried with slot 0.
    LoadSlot(game.files, game.board, game.state, size == 0 ? 0 : data[size - 1] % kSaveSlots);
  } catch (const ProgramExit& e) {
    return ExitProblem(e);
  }
  return BoardProblem(game, true);
}

std::string FuzzSettings(const uint8_t* data, size_t size) {
  Reset();
  Put("NAS.DAT", data, size);
  HeadlessDevice device;
  Game game(device, Folder());
  try {
    ReadSettingsFile(game.files, game.settings);
    // What was read is written back and read again unchanged.
    const Settings first = game.settings;
    // first is a copy, while again refers to game.settings itself, which the second read fills.
    // Comparing the two therefore checks the written file against what was read before.
    WriteSettingsFile(game.files, first);
    ReadSettingsFile(game.files, game.settings);
    const Settings& again = game.settings;
    if (again.sound != first.sound || again.remarks != first.remarks ||
        again.flights != first.flights || again.speedMHz != first.speedMHz) {
      return "settings changed on the way through the file";
    }
  } catch (const ProgramExit& e) {
    return ExitProblem(e);
  }
  return "";
}

std::string FuzzPlay(const uint8_t* data, size_t size) {
  // Scan codes for extended keys: cursor and editing keys, then F1 to F10. Bytes below 40 cover
  // the 20 entries twice, so bytes 0 and 20 both give 72.
  static constexpr std::array<uint8_t, 20> kScans{72, 80, 75, 77, 71, 79, 73, 81, 82, 83,
                                                  59, 60, 61, 62, 63, 64, 65, 66, 67, 68};
  Reset();
  const std::string levels = std::string(VANT02_SOURCE_DIR) + "/data/KVOL2.DAT";
  std::error_code ec;
  // Play runs on the shipped levels, so the input controls only the level, the seed and the keys.
  fs::copy_file(levels, Folder() + "/KVOL2.DAT", ec);
  if (ec) return "no shipped level file: " + levels;

  // The first byte picks the level, the rest are keys: a byte below 40 is an
  // extended key, a byte 40 to 44 a pause before the next key, any other a character.
  HeadlessOptions options;
  options.fixedSeed = true;
  // The second byte seeds the random numbers, so the keys begin with the third. The fixed seed
  // lets the same input play out the same way again.
  options.seed = size > 1 ? data[1] : 0;
  // The limit is 20 * 60 * 1000 = 1200000 milliseconds.
  options.maxMs = 20 * 60 * 1000;
  // The loop below adds keys to the last group, so one has to exist before the first key.
  options.script.push_back(KeyGroup{});
  for (size_t i = 2; i < size; ++i) {
    const uint8_t b = data[i];
    if (b < 40) {
      options.script.back().keys.push_back(RawKey{0, kScans[b % kScans.size()]});
    } else if (b < 45) {
      // Byte 40 gives (40 - 39) * 200 = 200 and byte 44 gives 1000. The new group starts empty and
      // receives the keys that follow.
      options.script.push_back(KeyGroup{(b - 39) * 200, {}});
    } else {
      options.script.back().keys.push_back(RawKey{b, 0});
    }
  }
  HeadlessDevice device(options);
  Game game(device, Folder());
  FrontEnd front(game);  // the save and load boxes of F2 and F3
  game.settings = Settings{1, 1, 0, 66};
  int shipped = 0;
  while (shipped < 50 && LevelInFile(game.files, game.state.levelFileName, shipped + 1)) ++shipped;
  // Besides reporting a useless level file, this keeps the remainder by shipped below from
  // dividing by zero.
  if (shipped == 0) return "the shipped level file holds no level";
  try {
    if (game.graphics.EnterGraphics() != 0) return "no graphics";
    NewGameSetUp(game);
    // The value runs from 0 to shipped - 1. The loop looks for level + 1 in the file, so this
    // stands for the levels 1 to shipped.
    game.state.level = static_cast<int16_t>(size == 0 ? 0 : data[0] % shipped);
    for (;;) {
      // Play ends when the file has no next level. A game just loaded, a level being restarted and
      // a level value below 1 go on without that test.
      if (game.state.loadedGame != 1 && game.state.restartLevel == 0 && game.state.level >= 1 &&
          !LevelInFile(game.files, game.state.levelFileName, game.state.level + 1)) {
        break;
      }
      LevelSetUp(game);
      // Any other result goes round again and sets up a level.
      if (RunTickLoop(game) == TickResult::ToMenu) break;
    }
  } catch (const HeadlessStop& stop) {
    // Only a stop for being stuck is a failure. After any other stop the checks below still run,
    // so the player and the board must be valid wherever play was cut off.
    if (stop.cause == HeadlessStop::Cause::Stuck) return "the program polls without waiting";
  } catch (const ProgramExit& e) {
    // Unlike the bodies that read damaged files, no exit is accepted here, not even code 106.
    return "play ended the program with " + std::to_string(e.code) + ": " + e.report;
  }
  const GameState& s = game.state;
  // Column 100, row 100 is the one position off the board that is accepted.
  if (!Board::OnBoard(s.playerX, s.playerY) && !(s.playerX == 100 && s.playerY == 100)) {
    return "player at (" + std::to_string(s.playerX) + ", " + std::to_string(s.playerY) + ")";
  }
  return BoardProblem(game, true);
}

std::string FuzzTape(const uint8_t* data, size_t size) {
  Tape tape;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // ParseTape returns an error text, and refusing the input is a proper outcome. Only a tape that
  // parses goes on to the checks below.
  if (!ParseTape(text, tape).empty()) return "";
  // What was read is written out and read again unchanged.
  Tape again;
  if (const std::string error = ParseTape(TapeHeaderText(tape), again); !error.empty()) {
    return "the header written from a sound tape does not read back: " + error;
  }
  for (size_t i = 0; i < tape.files.size(); ++i) {
    if (again.files[i].content != tape.files[i].content) return "a file changed on the way";
  }
  Reset();
  const std::string levels = std::string(VANT02_SOURCE_DIR) + "/data/KVOL2.DAT";
  std::error_code ec;
  fs::copy_file(levels, Folder() + "/KVOL2.DAT", ec);
  if (ec) return "no shipped level file: " + levels;
  // The tape's files are put in after the shipped levels, so a level file carried by the tape
  // replaces the shipped one.
  for (const TapeFile& file : tape.files) {
    if (file.present) {
      Put(file.name, reinterpret_cast<const uint8_t*>(file.content.data()), file.content.size());
    }
  }
  HeadlessOptions options;
  options.maxMs = 20 * 60 * 1000;
  HeadlessDevice device(options);
  // The player stands between the game and the headless device, and the game is given the player
  // as its device.
  TapePlayer player(device, tape, "fuzz.tape");
  Game game(player, Folder());
  FrontEnd front(game);
  try {
    // A tape that stops, runs out or ends the program is a normal result for arbitrary input. What
    // fails is a mismatch without a report or a program that is stuck.
    RunProgram(game);
  } catch (const TapeStop&) {
  } catch (const TapeRanOut&) {
  } catch (const TapeMismatch& mismatch) {
    if (mismatch.report.empty()) return "a mismatch without its report";
  } catch (const HeadlessStop& stop) {
    if (stop.cause == HeadlessStop::Cause::Stuck) return "the program polls without waiting";
  } catch (const ProgramExit&) {
  }
  return "";
}

// A link decodes to a block or a one-line reason, and a decoded block coded
// again comes back the same.
std::string FuzzLevelLink(const uint8_t* data, size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  auto result = DecodeLevelLink(link);
  // get_if gives null when the result holds a block, so this branch handles refused links only.
  if (auto* error = std::get_if<LinkError>(&result)) {
    if (error->reason.empty() || error->reason.find('\n') != std::string::npos)
      return "a reason that is not one line";
    return "";
  }
  const std::string& block = std::get<std::string>(result);
  if (block.size() > kMaxLinkBlockBytes) return "a block past the limit";
  auto again = DecodeLevelLink(EncodeLevelLink(block));
  // The type is checked before std::get, which would throw if the second decoding had given an
  // error. Only the blocks are compared, so the new link text may differ from the input.
  if (!std::holds_alternative<std::string>(again) || std::get<std::string>(again) != block)
    return "a decoded block that does not code back to itself";
  return "";
}
