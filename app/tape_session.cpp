// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/tape_session.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "app/version.h"
#include "platform/common/sha256.h"
#include "play/game.h"
#include "world/data_file.h"
#include "world/description_file.h"
#include "world/path_parts.h"
#include "world/translate.h"

namespace fs = std::filesystem;

namespace {

// The game that made the tape, as --version names it.
constexpr const char* kGameVersion = kVersionLine;

// FNV-1a, 32 bits: a short hash, enough to catch any difference.
struct Fnv {
  uint32_t h = 2166136261u;
  void Byte(uint8_t b) {
    // The xor comes before the multiplication; the other order gives other hashes, and tapes
    // already recorded would no longer match.
    h ^= b;
    h *= 16777619u;
  }
  void Number(int64_t v) {
    // Lowest byte first and always eight bytes, so the hash does not depend on the machine's byte
    // order: 258 goes in as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  }
  void Text(const std::string& s) {
    // The length goes in first to keep neighbouring strings apart: "ab", "c" and "a", "bc" would
    // otherwise hash alike.
    Number(static_cast<int64_t>(s.size()));
    for (char c : s) Byte(static_cast<uint8_t>(c));
  }
};

// At most limit + 1 bytes of a regular file, so that a file too large is
// still seen as too large; nothing for anything else.
bool ReadBytes(const std::string& path, size_t limit, std::string& out) {
  struct stat entry;
  // Tested before opening, because opening a named pipe for reading could wait forever.
  if (stat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return false;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  out.assign(limit + 1, '\0');
  // Cut to what was really read; an empty file gives true with empty bytes, unlike a missing one.
  out.resize(std::fread(out.data(), 1, out.size(), in));
  std::fclose(in);
  return true;
}

StatePoint PointOf(PlayPoint point) {
  return point == PlayPoint::LevelStart ? StatePoint::LevelStart : StatePoint::TickEnd;
}

}  // namespace

// Recording and replay both take their checks here, so what is hashed and in which order is part
// of the tape format: a change here makes older tapes mismatch.
TapeCheck CheckOfPlay(const Game& game) {
  TapeCheck check;
  const GameState& s = game.state;
  check.level = s.level;
  check.x = s.playerX;
  check.y = s.playerY;
  check.diamonds = s.diamonds;
  Fnv board;
  for (int y = 0; y < Board::Rows; ++y) {
    for (int x = 0; x < Board::Columns; ++x) board.Number(game.board.Get(x, y));
  }
  check.boardHash = board.h;
  Fnv state;
  // Strings go in by length and bytes, every other field widened to 64 bits; the compile-time
  // branch is needed because neither call accepts the other's type.
  ForEachField(s, [&](const char*, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
      state.Text(value);
    } else {
      state.Number(value);
    }
  });
  check.stateHash = state.h;
  return check;
}

Tape TapeHeaderOf(const DataFolder& folder) {
  Tape tape;
  tape.gameVersion = kGameVersion;
  // Left empty for the game's own language; MakeReplayFolder reads empty back the same way.
  if (CurrentLanguage() != kOwnLanguage) tape.language = std::string(CurrentLanguage());
  const std::string description = DescriptionFileName();
  // Each name is paired with a pointer into the tape, so the loop fills the digests in place;
  // "none" stands for a file that cannot be read.
  for (auto [name, sha] : {std::pair{std::string(kTapeLevelFile), &tape.levelSha},
                           std::pair{description, &tape.descriptionSha}}) {
    std::string bytes;
    const auto path = folder.Find(name);
    *sha = path && ReadBytes(*path, MaxDataFileBytes(name), bytes) ? Sha256Hex(bytes) : "none";
  }
  for (std::string_view name : {kTapeSettingsFile, kTapeSavedGamesFile}) {
    TapeFile file;
    file.name = std::string(name);
    if (const auto path = folder.Find(name)) {
      // Keeps the name the file has on disk, which may differ from the one looked up, so that the
      // replay folder gets the same name.
      file.name = std::string(NameOfPath(*path));
      file.present = ReadBytes(*path, MaxDataFileBytes(name), file.content);
    }
    // An absent file is listed too, with present false.
    tape.files.push_back(std::move(file));
  }
  return tape;
}

// Call it before the program runs, while the settings and saved games are still those the run
// starts from. The hook keeps pointers to this recording and to the game, so both must stay in
// place for as long as the game plays.
void TapeRecording::Begin(Game& game) {
  recorder_.Start(TapeHeaderOf(game.files));
  game.watchPlay = [this, &game](PlayPoint point) {
    recorder_.Check(PointOf(point), [&game] { return CheckOfPlay(game); });
  };
}

void TapeRecording::End(const Game& game, std::string_view ended) {
  recorder_.Finish(ended, CheckOfPlay(game));
}

void CheckPlayAgainst(Game& game, TapePlayer& player) {
  game.watchPlay = [&player, &game](PlayPoint point) {
    player.Check(PointOf(point), [&game] { return CheckOfPlay(game); });
  };
}

std::string ReadTape(const std::string& path, Tape& tape) {
  std::error_code ec;
  // Asked first, since fopen can open a folder for reading and fail only at the read.
  if (fs::is_directory(path, ec)) return path + ": a folder, not a tape";
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return path + ": cannot read the tape";
  // One byte over the limit, so that ParseTape can tell a tape that is too large from one that
  // just fits.
  std::string text(kMaxTapeBytes + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), in));
  // Asked before fclose, after which the stream may not be touched.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return path + ": cannot read the tape";
  const std::string error = ParseTape(text, tape);
  return error.empty() ? "" : path + ": " + error;
}

// All comparisons come before the folder is made, so a refused tape leaves nothing on disk and the
// folder argument unchanged.
std::string MakeReplayFolder(const Tape& tape, const std::string& tapePath,
                             const std::string& sourceFolder, std::string& folder) {
  const DataFolder source(sourceFolder);
  // The replay speaks the language of the tape, and reads its description.
  if (!UseLanguage(tape.language.empty() ? kOwnLanguage : tape.language)) {
    return tapePath + ": recorded in a language this game does not speak: " + tape.language;
  }
  // Comes after UseLanguage, because the description's name goes with the language in use.
  const std::string description = DescriptionFileName();
  std::vector<std::pair<std::string, std::string>> files;
  for (auto [name, sha] : {std::pair{std::string(kTapeLevelFile), &tape.levelSha},
                           std::pair{description, &tape.descriptionSha}}) {
    std::string bytes;
    const auto path = source.Find(name);
    const bool present = path && ReadBytes(*path, MaxDataFileBytes(name), bytes);
    const std::string have = present ? Sha256Hex(bytes) : "none";
    // "none" equals "none": a file missing both then and now passes, and is not copied.
    if (have != *sha) {
      return tapePath + ": recorded with another " + std::string(name) + " than " +
             (present ? *path : (fs::path(sourceFolder) / name).string()) +
             (*sha == "none" ? " (it had none)" : "");
    }
    if (present) files.emplace_back(std::string(name), std::move(bytes));
  }
  for (const TapeFile& file : tape.files) {
    // Files the recorded game did not have are left out, so the replay starts without them too.
    if (file.present) files.emplace_back(file.name, file.content);
  }
  std::string pattern = (fs::temp_directory_path() / "vant02-replay-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, which then holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) return "cannot make a folder for the replay";
  folder = pattern;
  for (const auto& [name, content] : files) {
    std::FILE* out = std::fopen((fs::path(folder) / name).c_str(), "wb");
    bool written =
        out != nullptr && std::fwrite(content.data(), 1, content.size(), out) == content.size();
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    if (out != nullptr && std::fclose(out) != 0) written = false;
    if (!written) {
      RemoveReplayFolder(folder);
      return "cannot make a folder for the replay";
    }
  }
  return "";
}

void RemoveReplayFolder(const std::string& folder) {
  std::error_code ec;
  if (!folder.empty()) fs::remove_all(folder, ec);
}

// False means only that the name stands last; an option not given returns true and leaves value as
// it was.
bool TakeOption(std::vector<std::string>& args, std::string_view name, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) return false;
    value = args[i + 1];
    // Removes name and value together: from "a", "--dump", "f", "b" with i = 1, "a" and "b"
    // remain. Only the first occurrence is taken.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}
