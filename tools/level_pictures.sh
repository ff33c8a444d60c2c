#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes a picture of every level's first screen, as a player sees it, and the
# level report (REPORT.md with its plot seconds.png):
#   tools/level_pictures.sh BUILD_DIR OUT_DIR
# Each level is reached from a new game by the level-jump code, with the
# helicopter flights off; level 50 by a jump to 49 and the next-level code.
# The report's seconds come from replaying each solution (tools/level_seconds.sh);
# the timing check's full report (every shift of a tick that loses a level, and
# each level's narrowest window) goes to TIMING.txt, a summary to the screen.
set -e
build=${1:-build/release}
out=${2:-build/levels}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp data/KVOL2.DAT "$work/KVOL2.DAT"
printf '1\r\n1\r\n0\r\n66\r\n' > "$work/NAS.DAT"
for n in $(seq 1 50); do
  nn=$(printf '%02d' "$n")
  if [ "$n" -eq 1 ]; then
    script='Enter wait:3000'
  elif [ "$n" -eq 50 ]; then
    script='Enter wait:3000 "C" "QX7 LOBSTERS 49" Enter wait:3000 "C" "QX7 TOUCAN" Enter wait:3000'
  else
    script="Enter wait:3000 \"C\" \"QX7 LOBSTERS $nn\" Enter wait:3000"
  fi
  printf '%s\n' "$script" > "$work/keys.txt"
  cp data/KVOL2.DAT "$work/KVOL2.DAT"
  "$build/vant02-headless" --dir "$work" --keys "$work/keys.txt" --shot "$out/level$nn.png" >/dev/null
done
echo "level pictures in $out"
: > "$work/seconds.txt"
for n in $(seq 1 50); do
  BUILD="$build" tools/level_seconds.sh "$n" >> "$work/seconds.txt" || true
done
"$build/vant02-levelreport" data/KVOL2.DAT data/MECHANICS.TXT "$work/seconds.txt" "$out"
echo "level report in $out/REPORT.md"
"$build/vant02-leveltiming" --report "$out/TIMING.txt" data/KVOL2.DAT data/solutions || true
echo "timing report in $out/TIMING.txt"
