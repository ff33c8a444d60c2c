#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds OUT/vant02_VERSION_ARCH.deb from a Release build folder, after
# Debian's policy for games: what the player starts in /usr/games, the
# program itself in /usr/lib/games/vant02, the shipped files in
# /usr/share/games/vant02, and the desktop entry, icons, AppStream metainfo,
# manual pages, copyright and changelog. Every file carries the commit's time.
#   tools/dist/deb.sh BUILD OUT
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
arch=$(dpkg --print-architecture)
work="$out.work/deb"
stage="$work/root"
for program in vant02 vant02-headless vant02-icon; do
  [ -x "$build/$program" ] || { echo "no $build/$program: build it first (make build)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$stage/DEBIAN"
packaging="$root/packaging"
release_date=$("$root/tools/dist/news.sh" date)
maintainer=$(sed -n 's/^Maintainer: //p' "$packaging/control.in")
# A template with its @NAME@s filled in; a control file's licence line, which
# dpkg would not read as a comment, left out.
fill() {
  grep -v '^# SPDX-License-Identifier' "$1" |
    sed -e "s|@VERSION@|$version|g" -e "s|@APP_ID@|$app_id|g" -e "s|@DATE@|$release_date|g" \
      -e "s|@ARCH@|$arch|g"
}
# The options of a program's --help as the paragraphs of a manual page.
man_options() {
  "$1" --help | sed -n '/^options:$/,$p' | tail -n +2 | while IFS= read -r line; do
    local left=${line#  } name value help
    help=$(printf '%s' "$left" | sed -E 's/^\S+( \S+)? +//')
    left=${left%"$help"}
    read -r name value <<<"$left"
    printf '.TP\n'
    if [ -n "$value" ]; then
      printf '.BI "%s " %s\n' "${name//-/\\-}" "$value"
    else
      printf '.B %s\n' "${name//-/\\-}"
    fi
    printf '%s\n' "${help//-/\\-}"
  done
}
put() {  # put MODE SOURCE PATH: a file into the package
  install -D -m "$1" "$2" "$stage/$3"
}
strip_into() {  # strip_into PROGRAM PATH: a program without its symbols
  mkdir -p "$(dirname "$stage/$2")"
  strip --remove-section=.comment --remove-section=.note -o "$stage/$2" "$1"
  chmod 755 "$stage/$2"
}

put 755 "$packaging/vant02.sh" usr/games/vant02
strip_into "$build/vant02" usr/lib/games/vant02/vant02
strip_into "$build/vant02-headless" usr/games/vant02-headless
for f in KVOL2.DAT VANT02.TXT; do put 644 "$root/data/$f" "usr/share/games/vant02/$f"; done
put 644 "$packaging/vant02.desktop" usr/share/applications/vant02.desktop
for size in 16 22 24 32 48 64 128 256; do
  icon="usr/share/icons/hicolor/${size}x$size/apps/vant02.png"
  mkdir -p "$(dirname "$stage/$icon")"
  "$build/vant02-icon" --size "$size" "$stage/$icon"
  chmod 644 "$stage/$icon"
done
metainfo="$stage/usr/share/metainfo/$app_id.metainfo.xml"
mkdir -p "$(dirname "$metainfo")"
releases=$("$root/tools/dist/news.sh" appstream)
fill "$packaging/vant02.metainfo.xml.in" | awk -v releases="$releases" \
  '$0 == "@RELEASES@" { print releases; next } { print }' >"$metainfo"
mkdir -p "$stage/usr/share/man/man6"
for page in vant02:"$build/vant02" vant02-headless:"$build/vant02-headless"; do
  name=${page%%:*}
  options=$(man_options "${page#*:}")
  fill "$packaging/$name.6.in" | awk -v options="$options" \
    '$0 == "@OPTIONS@" { print options; next } { print }' | gzip -9n >"$stage/usr/share/man/man6/$name.6.gz"
done
doc="$stage/usr/share/doc/vant02"
mkdir -p "$doc"
cp "$packaging/copyright" "$doc/copyright"
"$root/tools/dist/news.sh" changelog "$maintainer" | gzip -9n >"$doc/changelog.gz"
find "$stage/usr" -type f -exec chmod 644 {} + -o -type d -exec chmod 755 {} +
chmod 755 "$stage/usr/games/vant02" "$stage/usr/games/vant02-headless" \
  "$stage/usr/lib/games/vant02/vant02"

# The libraries the programs need, as dpkg-shlibdeps finds them.
mkdir -p "$work/shlibs/debian"
printf 'Source: vant02\n\nPackage: vant02\nArchitecture: any\n' >"$work/shlibs/debian/control"
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O -e"$stage/usr/games/vant02-headless" \
  -e"$stage/usr/lib/games/vant02/vant02" 2>"$work/shlibs.log" | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { cat "$work/shlibs.log" >&2; exit 1; }
# The size as dpkg counts it: each file in whole KiB, one for each folder.
size=$(cd "$stage" && find usr \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
  awk '{ total += int(($1 + 1023) / 1024) } END { print total }')
fill "$packaging/control.in" | sed -e "s|@SIZE@|$size|" -e "s|@DEPENDS@|$depends|" \
  >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f | sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
touch_tree "$stage"
deb="$out/vant02_${version}_$arch.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
