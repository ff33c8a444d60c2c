#!/usr/bin/env sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the installed game in the player's own game folder. The game itself
# refreshes the shipped files there, under its lock; saved games, settings
# and a player's own levels stay.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
folder="${XDG_DATA_HOME:-$HOME/.local/share}/vant02"
mkdir -p "$folder"
cd "$folder"
exec "$here/vant02" --shipped "$here/../share/vant02" "$@"
