#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A packaged vant02-headless wins level 1 with its solution, on the packaged
# levels, from the menu: the dump shows level 2 reached with no life lost.
#   tests/dist/replay_level.sh HEADLESS SHIPPED_DATA WORK
set -u
headless=$1
data=$2
work=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work/folder"
cp "$data/KVOL2.DAT" "$data/VANT02.TXT" "$work/folder/"
# Settings with helicopter flights off, so the solution meets the level at once.
printf '1\r\n1\r\n0\r\n66\r\n' >"$work/folder/NAS.DAT"
{ echo Enter; cat "$here/data/solutions/01.keys"; echo wait:3000; } >"$work/keys.txt"
"$headless" --dir "$work/folder" --keys "$work/keys.txt" --dump "$work/dump.txt" --seed 1996 \
  >"$work/out.txt" 2>&1
code=$?
if [ $code -eq 0 ] && grep -qx 'level: 2' "$work/dump.txt" &&
  grep -qxE 'lives: ([2-9]|[1-9][0-9]+)' "$work/dump.txt"; then
  exit 0
fi
echo "the packaged vant02-headless did not win level 1 (exit $code):"
cat "$work/out.txt"
grep -E '^(ended|level|lives):' "$work/dump.txt" 2>/dev/null
exit 1
