// SPDX-License-Identifier: GPL-2.0-or-later
// What the benchmarks share: each states its target, the summary at the end
// prints every figure against it, and small helpers for files and processes.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Registers the target of a benchmark, in milliseconds per iteration.
void SetTarget(const std::string& benchmarkName, double targetMs, const std::string& what);

std::string Slurp(const std::string& path);
// A fresh folder, removed again at exit of the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// A level file of one 64 x 48 map (rows padded with blanks) and its header lines.
std::string OneLevelFile(const std::vector<std::string>& map,
                         const std::vector<std::string>& header);
