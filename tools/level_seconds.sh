#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# How long one level's solution plays, by the game's own clock:
#   tools/level_seconds.sh NN [KEYS]
# replays KEYS (data/solutions/NN.keys by default) on the headless machine
# from level NN's set-up, reached by the level-jump code so that no arrival
# flight runs, and prints "NN SECONDS KEYS": the virtual seconds from the
# first tick to the departure, and the keys pressed on the way. A solution
# that does not reach the departure prints why on standard error and ends 1.
# BUILD (build/release) and LEVELS (data/KVOL2.DAT) name the programs and the
# level file.
set -e
n=$(printf '%d' "$1" 2>/dev/null) || { echo "usage: $0 NN [KEYS]" >&2; exit 2; }
nn=$(printf '%02d' "$n")
keys=${2:-data/solutions/$nn.keys}
build=${BUILD:-build/release}
levels=${LEVELS:-data/KVOL2.DAT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$levels" "$work/KVOL2.DAT"
# Sound on, remarks on, flights on (the departure's remark marks its start), 66 MHz.
printf '1\r\n1\r\n1\r\n66\r\n' > "$work/NAS.DAT"
# A new game, then the jump; 50 is reached from 49 by the next-level code.
if [ "$n" -eq 50 ]; then
  jump='Enter wait:3000 "C" "QX7 LOBSTERS 49" Enter "C" "QX7 TOUCAN" Enter'
  enters=3
else
  jump="Enter wait:3000 \"C\" \"QX7 LOBSTERS $nn\" Enter"
  enters=2
fi
{ printf '%s\n' "$jump"; cat "$keys"; } > "$work/keys.txt"
"$build/vant02-headless" --dir "$work" --keys "$work/keys.txt" --trace "$work/trace.txt" \
  --seed 1996 --max-ms 3600000 >/dev/null 2>&1 || true
# Trace lines are "MS EVENT...". Play starts with the Enter that ends the jump
# and ends with the departure's remark, the last before its flight's rotor
# tone; the keys between are the solution's.
awk -v enters="$enters" -v nn="$nn" '
  $2 == "key" && !started { if ($3 == 13 && ++seen == enters) { started = 1; start = $1 } next }
  started && $2 == "key" && $3 != 0 && !departed { keys++ }
  started && $2 == "message" && $3 == "Slava!" { departed = 1; end = $1 }
  departed && $2 == "tone" && $3 == 30 { exit }
  END {
    if (!departed) { print "level " nn ": the solution never reaches the departure" > "/dev/stderr"; exit 1 }
    printf "%s %.1f %d\n", nn, (end - start) / 1000, keys
  }' "$work/trace.txt"
