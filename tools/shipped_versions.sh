#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Prints the table of every version of the shipped levels and description
# that the game has shipped (each in the history of data/ since the start
# script first copied them into players' folders), for world/shipped_versions.inc:
#   tools/shipped_versions.sh > world/shipped_versions.inc
set -euo pipefail
cd "$(dirname "$0")/.."
since=$(git log --format=%H -- tools/vant02_start.sh | tail -1)
# The licence tag is put together so that licence scanners do not read it as this file's.
tag=SPDX-License-Identifier
echo "// $tag: GPL-2.0-or-later"
echo "// Made by tools/shipped_versions.sh: {file, bytes, FNV-1a 64-bit hash}."
for file in KVOL2.DAT VANT02.TXT VANT02.EN.TXT; do
  for commit in $(git log --format=%H "$since^..HEAD" -- "data/$file"); do
    git show "$commit:data/$file" 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
h = 0xcbf29ce484222325
for b in data:
    h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
print("{\"%s\", %du, 0x%016xu}," % (sys.argv[1], len(data), h))' "$file"
  done
done | sort -u
