#!/usr/bin/env bash
# SDL belongs to the windowed device alone; the game's own code reaches the
# machine only through its device interface and the console.
set -u
cd "$1"
bad=$(grep -rlE '#include *[<"]SDL' --include='*.cpp' --include='*.h' . | grep -vE '^\./(platform/sdl|tests/sdl|build)/' || true)
if [ -n "$bad" ]; then echo "SDL included outside platform/sdl: $bad"; exit 1; fi
bad=$(grep -rnE '#include *<(thread|chrono|iostream)>|\brand\(\)|std::cout' world play front view --include='*.cpp' --include='*.h' || true)
if [ -n "$bad" ]; then echo "Device-level calls in game code:"; echo "$bad"; exit 1; fi
exit 0
