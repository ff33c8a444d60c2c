#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the game in the player's own game folder, outside the build tree,
# after refreshing the shipped files there. Saved games and settings stay.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder="${XDG_DATA_HOME:-$HOME/.local/share}/vant02"
mkdir -p "$folder"
cp "$here/data/KVOL2.DAT" "$here/data/VANT02.TXT" "$here/data/VANT02.EN.TXT" "$folder/"
cd "$folder"
exec "$here/build/release/vant02" "$@"
