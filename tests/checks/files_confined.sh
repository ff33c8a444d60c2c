#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game reaches files only through its file-system interface: outside the
# machine's realisation of it, world/, play/ and front/ neither include the C
# library's file headers nor open, list or change files themselves.
set -euo pipefail
cd "$1"
bad=$(grep -rnE '#include *<(unistd|fcntl|dirent|sys/[a-z]+)\.h>|\b(fopen|opendir|mkstemp|rename|unlink|flock)\(|fstream|(std::filesystem|fs)::(remove|rename|create_[a-z_]+|directory_iterator|exists|is_[a-z_]+|file_size|read_symlink)\b' \
  world play front --include='*.cpp' --include='*.h' | grep -v '^world/posix_file_system.cpp:' || true)
if [ -n "$bad" ]; then
  echo "file access outside world/posix_file_system.cpp:"
  echo "$bad"
  exit 1
fi
