// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-headless --replay: a tape played on the headless machine in a fresh
// folder made from the tape's own files, with the dump, trace and shot a
// live run writes.
#pragma once

#include <string>
#include <vector>

bool IsTapeReplay(const std::vector<std::string>& args);
// Returns the process's exit code.
int HeadlessReplayMain(const std::vector<std::string>& args);
