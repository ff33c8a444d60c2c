#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The release's checks, touching nothing outside the build folder: the
# package passes lintian (no error, no warning), its metainfo and desktop
# entry validate, and, unpacked, it answers --version and wins a level; the
# source tarball builds its programs in an empty folder, and that build's
# package, a second zip of the page and a second tarball are byte for byte
# the ones made before (the same commit, SOURCE_DATE_EPOCH its time).
#   tests/dist/check.sh DIST WEB JOBS
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tools/dist/common.sh"
dist=$(cd "$1" && pwd)
web=$(cd "$2" && pwd)
jobs=${3:-2}
arch=$(dpkg --print-architecture)
deb="$dist/vant02_${version}_$arch.deb"
zip="$dist/vant02-web-$version.zip"
tarball="$dist/vant02-$version.tar.gz"
work="$dist.work/check"
rm -rf "$work" && mkdir -p "$work/tmp" "$work/cache"
# lintian and appstreamcli keep their scratch files here, not in /tmp or ~.
export TMPDIR="$work/tmp" XDG_CACHE_HOME="$work/cache"
status=0
pass() { echo "PASS dist $1"; }
fail() {
  echo "FAIL dist $1"
  [ -f "${2:-}" ] && sed 's/^/  /' "$2"
  status=1
}
check() {  # check NAME COMMAND...: passes when the command does, else shows its output
  local name=$1
  shift
  if "$@" >"$work/$name.log" 2>&1; then pass "$name"; else fail "$name" "$work/$name.log"; fi
}

check lintian lintian --fail-on error,warning "$deb"
unpacked="$work/unpacked"
check unpack dpkg-deb -x "$deb" "$unpacked"
check metainfo appstreamcli validate --no-net --explain \
  "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
check desktop-entry desktop-file-validate "$unpacked/usr/share/applications/vant02.desktop"
for program in usr/games/vant02 usr/lib/games/vant02/vant02 usr/games/vant02-headless; do
  answer=$("$unpacked/$program" --version 2>&1)
  if [ "$answer" = "VANT 02 $version" ]; then pass "version $program"; else
    echo "$answer" >"$work/version.log"
    fail "version $program" "$work/version.log"
  fi
done
# The icon in each hicolor size, a PNG of that size (its IHDR's width and height).
for size in 16 22 24 32 48 64 128 256; do
  icon="$unpacked/usr/share/icons/hicolor/${size}x$size/apps/vant02.png"
  read -r _ _ w1 w0 _ _ h1 h0 < <(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null)
  if [ "$((${w1:-0} * 256 + ${w0:-0}))x$((${h1:-0} * 256 + ${h0:-0}))" = "${size}x$size" ]; then
    pass "icon ${size}x$size"
  else
    fail "icon ${size}x$size"
  fi
done
check replay "$here/tests/dist/replay_level.sh" "$unpacked/usr/games/vant02-headless" \
  "$unpacked/usr/share/games/vant02" "$work/replay"

# The tarball in an empty folder, built as `make build` builds (only the
# packaged programs), and packed again from there. A tree that is itself
# unpacked from a tarball has no git to make one: its own files stand in.
start=$(date +%s)
mkdir -p "$work/empty/vant02-$version"
if [ -e "$here/.git" ]; then
  unpack_source() { tar -xzf "$tarball" -C "$work/empty"; }
else
  unpack_source() {
    tar -C "$here" --exclude=./build -cf - . | tar -C "$work/empty/vant02-$version" -xf -
  }
fi
if unpack_source &&
  cmake -S "$work/empty/vant02-$version" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    >"$work/tarball-build.log" 2>&1 &&
  cmake --build "$work/build" -j "$jobs" --target vant02 vant02-headless vant02-icon \
    >>"$work/tarball-build.log" 2>&1; then
  pass "tarball builds in an empty folder ($(($(date +%s) - start)) s)"
else
  fail "tarball builds in an empty folder" "$work/tarball-build.log"
fi
# Its own scripts pack it, so the commit time comes from the tarball itself.
check repack env -u SOURCE_DATE_EPOCH "$work/empty/vant02-$version/tools/dist/deb.sh" \
  "$work/build" "$work/again"
check rezip "$here/tools/dist/web_zip.sh" "$web" "$work/again"
if [ -e "$here/.git" ]; then
  check retar "$here/tools/dist/source.sh" "$work/again"
fi
for artifact in "$deb" "$zip" "$tarball"; do
  name=$(basename "$artifact")
  [ -f "$work/again/$name" ] || continue
  if [ "$(sha256sum <"$artifact")" = "$(sha256sum <"$work/again/$name")" ]; then
    pass "reproducible $name"
  else
    {
      echo "$name differs when built again; diffoscope explains how:"
      echo "  diffoscope $artifact $work/again/$name"
      [ -z "$(git -C "$here" status --porcelain --untracked-files=no 2>/dev/null)" ] ||
        echo "  (the tree has changes not committed, which the tarball lacks)"
    } >"$work/reproducible.log"
    fail "reproducible $name" "$work/reproducible.log"
  fi
done
exit $status
