// SPDX-License-Identifier: GPL-2.0-or-later
// What the programs share about tapes: the state check of a game, the tape's
// header from a game folder, recording a run to a file, reading a tape and
// making the fresh folder a replay plays in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/tape_format.h"
#include "platform/common/tape_player.h"
#include "platform/common/tape_recorder.h"
#include "world/translate.h"

class Game;
class DataFolder;

// The tape's exit codes, beside the others of the programs.
// A tape that is malformed, too large, cut short or for another level file.
inline constexpr int kBadTapeExitCode = 65;
// A replay that left its tape: a state check or a reading did not match.
inline constexpr int kTapeMismatchExitCode = 70;

// Level, position, diamonds and hashes of the board and the play state.
TapeCheck CheckOfPlay(const Game& game);

// The header of a tape of a game started in this folder: digests of the
// level file and the description, the settings and saved games as they are.
Tape TapeHeaderOf(const DataFolder& folder);

// The start of the one line of a tape that cannot be written; the path (or
// what cannot be made) and the reason follow.
inline constexpr std::string_view kTapeNotWrittenText = TrNoop("zaznam hry nelze zapsat: ");
inline constexpr std::string_view kTapeFolderText = TrNoop("nelze vytvorit slozku ");

// A run recorded to a tape file as it goes.
class TapeRecording {
 public:
  // program names the one line of a failure ("vant02").
  TapeRecording(Device& inner, std::string path, const std::string& program)
      : sink_(std::move(path), program + ": " + Tr(kTapeNotWrittenText)), recorder_(inner, sink_) {}
  // Creates the file; false, with one line on standard error, when it cannot.
  bool Create() { return sink_.Create(); }
  Device& device() { return recorder_; }
  // Writes the header from the game's folder and checks the game's play.
  void Begin(Game& game);
  void End(const Game& game, std::string_view ended);

 private:
  TapeFileSink sink_;
  TapeRecorder recorder_;
};

// Checks the game's play against the player's tape.
void CheckPlayAgainst(Game& game, TapePlayer& player);

// Reads and parses a tape file; the error is one line naming the file.
std::string ReadTape(const std::string& path, Tape& tape);

// Refuses a tape for another level file or description than sourceFolder's;
// else makes a fresh folder with those two and the tape's own files. The
// error is one line naming the tape.
std::string MakeReplayFolder(const Tape& tape, const std::string& tapePath,
                             const std::string& sourceFolder, std::string& folder);
void RemoveReplayFolder(const std::string& folder);

// Options of a replay or a recording: takes "NAME VALUE" out of args; false
// when NAME is last, with no value.
bool TakeOption(std::vector<std::string>& args, std::string_view name, std::string& value);
