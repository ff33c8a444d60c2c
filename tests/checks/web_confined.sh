#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Emscripten and the browser belong to the web device alone. The game's code
# builds with the browser's C++ library too, which lacks the std::ranges
# algorithms and std::format: a native build would not notice them.
set -u
cd "$1"
outside() { grep -vE '^\./(platform/web|tests/web|build)/'; }
bad=$(grep -rnE '#include *[<"](emscripten|html5\.h)|\bEM_(JS|ASM[A-Z_]*|BOOL)\b|\bemscripten_[a-z_]+ *\(' \
        --include='*.cpp' --include='*.h' . | outside || true)
if [ -n "$bad" ]; then echo "Emscripten used outside platform/web:"; echo "$bad"; exit 1; fi
bad=$(grep -rnE '\bstd::ranges::|\bstd::format\b|#include *<(format|ranges)>' \
        world view play front platform app --include='*.cpp' --include='*.h' || true)
if [ -n "$bad" ]; then echo "Not in the browser's C++ library:"; echo "$bad"; exit 1; fi
exit 0
