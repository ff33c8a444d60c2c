#!/usr/bin/env sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the installed game in the player's own game folder, after refreshing
# the shipped files there; saved games and settings stay.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
shipped="$here/../share/vant02"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/vant02"
mkdir -p "$folder"
for f in KVOL2.DAT VANT02.TXT VANT02.EN.TXT; do
  [ -f "$shipped/$f" ] && cp "$shipped/$f" "$folder/"
done
cd "$folder"
exec "$here/vant02" "$@"
