#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the game needs: `deps.sh play` what building and
# playing need, `deps.sh web` what the browser's build needs, `deps.sh test`
# (the default) all of that and what the tests, the fuzzers, the benchmarks
# and the release need, including the browser tests' npm packages (pinned in
# tools/web_test/package-lock.json, installed into build/npm). As root it runs
# apt-get; otherwise it prints the one line to run and stops.
set -euo pipefail
kind=${1:-test}
packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev libpng-dev)
if [ "$kind" = web ]; then
  packages=(make cmake emscripten node-acorn node-terser)
elif [ "$kind" != play ]; then
  packages+=(libbenchmark-dev clang libclang-rt-14-dev clang-format-14 xvfb xdotool imagemagick gettext)
  packages+=(openbox x11-utils)
  packages+=(emscripten node-acorn node-terser chromium)
  # The release and its checks: packing, validating and the licence lint.
  packages+=(dpkg-dev zip brotli lintian appstream desktop-file-utils reuse)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# node and npm may come from another source than Debian's packages; any will do.
if [ "$kind" != play ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -ne 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Some packages are missing. Run this once, then try again:"
    echo "  sudo apt-get install ${missing[*]}"
    exit 1
  fi
fi
# The browser tests drive the system's chromium; the npm package downloads no browser.
if [ "$kind" = test ]; then
  here=$(cd "$(dirname "$0")/.." && pwd)
  npm_dir="$here/build/npm"
  if ! cmp -s "$here/tools/web_test/package-lock.json" "$npm_dir/package-lock.json" ||
    [ ! -d "$npm_dir/node_modules" ]; then
    mkdir -p "$npm_dir"
    cp "$here/tools/web_test/package.json" "$here/tools/web_test/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
