#!/usr/bin/env bash
# Installs the Debian packages the game needs: `deps.sh play` what building and
# playing need, `deps.sh test` (the default) also what the tests, the fuzzers
# and the benchmarks need. As root it runs apt-get; otherwise it prints the one
# line to run and stops.
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev libpng-dev)
if [ "${1:-test}" != play ]; then
  packages+=(libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool imagemagick)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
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
