#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the game in the player's game folder, which it creates; the game
# refreshes the shipped files there from the package's data and never
# touches the player's own. --help and --version need no folder. Paths are
# found from this script's own place (/usr/games), so an unpacked package
# runs as well.
set -eu
prefix=$(cd "$(dirname "$0")/.." && pwd)
game="$prefix/lib/games/vant02/vant02"
case "${1:-}" in
  --help | --version) exec "$game" "$1" ;;
esac
folder="${XDG_DATA_HOME:-$HOME/.local/share}/vant02"
mkdir -p "$folder"
cd "$folder"
exec "$game" --shipped "$prefix/share/games/vant02" "$@"
