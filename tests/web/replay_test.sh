#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The headless driver built for the browser, run under node, against the
# native one: every level's solution (reached from the menu by the level-jump
# code) and a walk through the menu give the same exit code, report, dump and
# trace, byte for byte. Prints one "PASS name" or "FAIL name: why" per case.
#   tests/web/replay_test.sh NATIVE_HEADLESS WASM_HEADLESS_JS
set -u
native=$1
wasm=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

# Runs one driver in a fresh game folder; out/NAME.{rc,err,dump,trace}.
run() {
  local name=$1 keys=$2; shift 2
  local dir="$work/$name.dir"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$here/data/KVOL2.DAT" "$here/data/VANT02.TXT" "$here/data/VANT02.EN.TXT" "$dir/"
  [ -n "${nas:-}" ] && printf '%b' "$nas" > "$dir/NAS.DAT"
  # shellcheck disable=SC2086 # the driver's extra options, word by word
  "$@" ${driver_args:-} --dir "$dir" --keys "$keys" --dump "$work/$name.dump" --trace "$work/$name.trace" \
    --seed 1996 --clock 2026-12-24T18:00:00 >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.rc"
}

# compare NAME KEYS [PATTERN...]: both drivers alike, and the native dump has a
# whole line matching each extended regular expression.
compare() {
  local name=$1 keys=$2 why=""
  shift 2
  run "$name.native" "$keys" "$native"
  run "$name.wasm" "$keys" node --no-experimental-fetch "$wasm"
  for part in rc out err dump trace; do
    cmp -s "$work/$name.native.$part" "$work/$name.wasm.$part" || why+=" differs in $part;"
  done
  if [ ! -s "$work/$name.native.trace" ]; then why+=" empty trace;"; fi
  # The files the program leaves in its folder, with their permission bits.
  for driver in native wasm; do
    (cd "$work/$name.$driver.dir" && stat -c '%n %a %s' -- * | sort) >"$work/$name.$driver.files"
  done
  cmp -s "$work/$name.native.files" "$work/$name.wasm.files" || why+=" differs in the folder's files;"
  for line in "$@"; do
    grep -qxE "$line" "$work/$name.native.dump" || why+=" no \"$line\" in the dump;"
  done
  if [ -z "$why" ]; then echo "PASS replay $name"; else echo "FAIL replay $name:${why%;}"; fi
}

# Helicopter flights off, and a solution's keys right behind the jump, so that
# they meet the level from its first tick, as the solution was made: each one
# wins its level without a life lost (lives stay 2 or more; the next level is
# reached, or on level 50 the airport with every diamond).
nas='1\r\n1\r\n0\r\n66\r\n'
no_life_lost='lives: ([2-9]|[1-9][0-9]+)'
for n in $(seq 1 50); do
  nn=$(printf '%02d' "$n")
  keys="$work/level$nn.keys"
  case $n in
    1) echo 'Enter' ;;
    50) echo 'Enter wait:3000 "C" "QX7 LOBSTERS 49" Enter wait:3000 "C" "QX7 TOUCAN" Enter' ;;
    *) echo "Enter wait:3000 \"C\" \"QX7 LOBSTERS $nn\" Enter" ;;
  esac >"$keys"
  cat "$here/data/solutions/$nn.keys" >>"$keys"
  echo 'wait:3000' >>"$keys"
  if [ "$n" -lt 50 ]; then
    compare "level$nn" "$keys" "level: $((n + 1))" "$no_life_lost"
  else
    compare "level$nn" "$keys" "$no_life_lost" \
      "message: Slava! Sebral vsechny diamanty a jsem na letisti\. Za chvili je tady vrtulnik\."
  fi
done
nas=''
compare menu-walk "$here/tests/web/menu_walk.keys"
# The same walk in English: the catalogue is built into the browser's program too.
driver_args='--lang en' compare menu-walk-en "$here/tests/web/menu_walk.keys" 'language: en'

# The browser's driver writes no PNG: --shot is refused in one line, before
# anything runs.
echo Esc >"$work/esc.keys"
mkdir -p "$work/shot.dir"
err=$(node --no-experimental-fetch "$wasm" --dir "$work/shot.dir" --keys "$work/esc.keys" \
  --shot "$work/shot.png" 2>&1 >/dev/null)
rc=$?
if [ $rc -eq 64 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ ! -e "$work/shot.png" ] &&
  [ ! -e "$work/shot.dir/NAS.DAT" ] && [ ! -e "$work/shot.dir/nas.dat" ]; then
  echo "PASS replay shot-refused"
else
  echo "FAIL replay shot-refused: exit $rc, said: $err"
fi
