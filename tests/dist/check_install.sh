#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the package into this system (as root), as a player would: it
# installs, answers --version and wins a level from /usr/games; a second
# install over it is an upgrade that asks nothing; removing it removes every
# file it installed. A player's game folder stays as it was throughout.
#   tests/dist/check_install.sh DIST
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tools/dist/common.sh"
dist=$(cd "$1" && pwd)
deb="$dist/vant02_${version}_$(dpkg --print-architecture).deb"
if [ "$(id -u)" -ne 0 ]; then
  echo "make check-install installs into the system: run it as root (sudo make check-install)"
  exit 1
fi
work="$dist.work/install"
rm -rf "$work" && mkdir -p "$work"
status=0
pass() { echo "PASS install $1"; }
fail() {
  echo "FAIL install $1"
  [ -f "${2:-}" ] && sed 's/^/  /' "$2"
  status=1
}
# A player's game folder with settings and a saved game of their own.
export XDG_DATA_HOME="$work/data"
folder="$XDG_DATA_HOME/vant02"
mkdir -p "$folder"
printf '0\r\n1\r\n1\r\n33\r\n' >"$folder/nas.dat"
printf 'mine\r\n' >"$folder/kvol2.sav"
(cd "$folder" && sha256sum nas.dat kvol2.sav) >"$work/folder.sha256"
folder_kept() {
  if (cd "$folder" && sha256sum --quiet -c "$work/folder.sha256") >"$work/folder.log" 2>&1 &&
    [ "$(ls -A "$folder" | wc -l)" -eq 2 ]; then
    pass "leaves the game folder after $1"
  else
    ls -la "$folder" >>"$work/folder.log"
    fail "leaves the game folder after $1" "$work/folder.log"
  fi
}

if dpkg -i "$deb" </dev/null >"$work/install.log" 2>&1; then pass "dpkg -i"; else
  fail "dpkg -i" "$work/install.log"
fi
answer=$(/usr/games/vant02 --version 2>&1)
if [ "$answer" = "VANT 02 $version" ]; then pass "/usr/games/vant02 --version"; else
  echo "$answer" >"$work/version.log"
  fail "/usr/games/vant02 --version" "$work/version.log"
fi
if "$here/tests/dist/replay_level.sh" /usr/games/vant02-headless /usr/share/games/vant02 \
  "$work/replay" >"$work/replay.log" 2>&1; then
  pass "vant02-headless wins level 1"
else
  fail "vant02-headless wins level 1" "$work/replay.log"
fi
folder_kept "installing"
# The same package again: dpkg unpacks it over itself and asks nothing
# (standard input is closed, so a question would fail it).
if dpkg -i "$deb" </dev/null >"$work/upgrade.log" 2>&1 &&
  grep -q "over ($version)" "$work/upgrade.log"; then
  pass "a second dpkg -i upgrades"
else
  fail "a second dpkg -i upgrades" "$work/upgrade.log"
fi
folder_kept "upgrading"
dpkg-query -L vant02 >"$work/files.txt"
if dpkg -r vant02 </dev/null >"$work/remove.log" 2>&1; then pass "dpkg -r"; else
  fail "dpkg -r" "$work/remove.log"
fi
# Every file is gone, and so is every folder that was the package's alone.
while IFS= read -r path; do
  if [ -e "$path" ] && { [ ! -d "$path" ] || [ -z "$(ls -A "$path")" ]; }; then
    case $path in /usr/lib/games | /usr/share/games | /usr/share/man/man6 | /usr/share/metainfo | \
      /usr/share/icons/hicolor/* | /usr/share/applications | /usr/share/doc | /usr/share/man | \
      /usr/games | /usr/share | /usr/lib | /usr | /.) continue ;; esac
    echo "$path"
  fi
done <"$work/files.txt" >"$work/left.txt"
if [ -s "$work/left.txt" ]; then fail "dpkg -r removes every file" "$work/left.txt"; else
  pass "dpkg -r removes every file"
fi
folder_kept "removing"
exit $status
