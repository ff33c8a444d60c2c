#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the game in the player's own game folder, outside the build tree;
# the game refreshes the shipped files there from data/. Saved games,
# settings and a player's own levels stay.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder="${XDG_DATA_HOME:-$HOME/.local/share}/vant02"
mkdir -p "$folder"
cd "$folder"
exec "$here/build/release/vant02" --shipped "$here/data" "$@"
