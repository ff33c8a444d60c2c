#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SDL belongs to the windowed device alone; the game's own code reaches the
# machine only through its device interface and the console.
set -u
cd "$1"
outside() { grep -vE '^\./(platform/sdl|tests/sdl|build)/'; }
bad=$(grep -rlE '#include *[<"]SDL' --include='*.cpp' --include='*.h' . | outside || true)
if [ -n "$bad" ]; then echo "SDL included outside platform/sdl: $bad"; exit 1; fi
# Nor called or named through some other header.
bad=$(grep -rnE '\bSDL_[A-Za-z0-9_]+ *\(|\bSDL_(Window|Renderer|Texture|Event|Surface|AudioSpec|Rect)\b' \
        --include='*.cpp' --include='*.h' . | outside || true)
if [ -n "$bad" ]; then echo "SDL used outside platform/sdl:"; echo "$bad"; exit 1; fi
bad=$(grep -rnE '#include *<(thread|chrono|iostream)>|\brand\(\)|std::cout' world play front view --include='*.cpp' --include='*.h' || true)
if [ -n "$bad" ]; then echo "Device-level calls in game code:"; echo "$bad"; exit 1; fi
exit 0
