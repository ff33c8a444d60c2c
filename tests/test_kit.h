// SPDX-License-Identifier: GPL-2.0-or-later
// What tests share: a game on the headless machine in a folder of its own,
// small files written by the test, and running vant02-headless itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "front/front_end.h"
#include "platform/headless/headless_device.h"
#include "play/game.h"

// A fresh temporary folder, removed again when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  bool Has(const std::string& name) const;

 private:
  std::string path_;
};

// A game on its own headless machine and folder.
struct TestGame {
  explicit TestGame(HeadlessOptions options = {});
  TempFolder folder;
  std::unique_ptr<HeadlessDevice> device;
  std::unique_ptr<Game> game;
  // The front end's screen state, handed to the game for F2, F3 and the menu.
  std::unique_ptr<FrontEnd> front;

  // Queues keys to be read (released at once).
  void Keys(const std::vector<RawKey>& keys);
  // Queues the characters of text as keys.
  void Type(const std::string& text);
};

// The data folder of the source tree (data/).
std::string SourceDataDir();
std::string SourcePath(const std::string& relative);

// The whole content of a file, "" when it cannot be read; a file of the
// source tree's data folder by its name.
std::string ReadWholeFile(const std::string& path);
std::string ShippedFile(const std::string& name);

// The result of one vant02-headless run.
struct HeadlessRun {
  int exitCode = -1;
  std::string dump;
  std::string trace;
  std::string standardError;
  // The value of a "name: value" line of the dump, or "" when absent.
  std::string Field(const std::string& name) const;
  // The 66-character board row y of the dump.
  std::string BoardRow(int y) const;
  // The 80-character text row (1-based) of the dump.
  std::string TextRow(int row) const;
  // True when some row of the text screen holds the words.
  bool TextScreenHas(const std::string& words) const;
};

// A data file's CR LF lines with line index (0-based) replaced; a last line
// without its line end gets one.
std::string WithLine(const std::string& text, size_t index, const std::string& line);

// Runs vant02-headless in dir with the key script; extraArgs are added as they are.
// With wallSeconds, a run still going after that many real seconds is killed
// and gives kOutOfWallTime.
HeadlessRun RunHeadless(const std::string& dir, const std::string& keyScript,
                        const std::vector<std::string>& extraArgs = {}, int wallSeconds = 0);
inline constexpr int kOutOfWallTime = -2;

// A level file of one or more blocks built from 48 map rows (shorter maps are
// padded with blank rows, shorter rows with blanks) and header values.
struct LevelBlock {
  std::vector<std::string> map;
  int diamondsNeeded = 0;
  int hasWheel = 0;
  int tickDelay = 50;
  int bombs = 0;
  int blueKeys = 0;
  int brownKeys = 0;
  std::string text = "Test";
  int bombFuse = 10;
};
std::string LevelFileText(const std::vector<LevelBlock>& blocks);

// Compares the whole surface with tests/reference/<name>.png exactly; returns
// "" when they match, else what differs (the picture is then written to the
// temporary folder as <name>-actual.png). With VANT02_REGENERATE=1 in the
// environment it rewrites the reference instead and returns "".
std::string CompareWithReference(const Surface& surface, const std::string& name);

// The end of a child process run by RunInChild.
struct ChildRun {
  int exitCode = -1;  // 128 + the signal when a signal ended it
  std::string standardError;
};

// Runs body in a child process and waits for it. A ProgramExit thrown by body
// ends the child as the program ends: its report on standard error, its code
// as exit code; returning normally gives 0. Standard error goes through a pipe,
// so a file-size limit set in the child does not stop the report.
ChildRun RunInChild(const std::function<void()>& body);

// Makes every later write past bytes of a file fail as on a full disk (EFBIG,
// no signal). For a child process: the limit is not undone.
void LimitFileSizeAsOnAFullDisk(size_t bytes);
