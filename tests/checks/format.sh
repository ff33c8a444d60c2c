#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every C++ file of the tree is as clang-format lays it out. The version is
# pinned, since another one lays out the same code differently; the set-up
# installs it.
set -u
cd "$1"
formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  echo "$formatter is missing (make deps installs it)"
  exit 1
fi
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
bad=$(for f in $files; do
  "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$bad" ]; then
  echo "Not formatted (run make format):"
  echo "$bad"
  exit 1
fi
exit 0
