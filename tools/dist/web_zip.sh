#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Packs the page's folder as OUT/vant02-web-VERSION.zip, with a .gz and a
# .br copy beside each file for hosts that serve precompressed files; names
# in a fixed order, every time the commit's, no extra fields.
#   tools/dist/web_zip.sh WEB OUT
set -euo pipefail
. "$(dirname "$0")/common.sh"
web=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
# The program's files are named by their content (vant02.HASH.wasm and so on).
for f in index.html 'vant02.*.js' 'vant02.*.wasm' 'vant02.*.data'; do
  compgen -G "$web/$f" >/dev/null || { echo "no $web/$f: build the page first (make web)" >&2; exit 1; }
done
work="$out.work/web"
folder="vant02-web-$version"
rm -rf "$work"
mkdir -p "$work/$folder"
for f in "$web"/*; do
  case $f in *.gz | *.br) continue ;; esac
  name=$(basename "$f")
  cp "$f" "$work/$folder/$name"
  chmod 644 "$work/$folder/$name"
  gzip -9n -c "$f" >"$work/$folder/$name.gz"
  brotli -q 11 -c "$f" >"$work/$folder/$name.br"
done
touch_tree "$work"
zip="$out/vant02-web-$version.zip"
rm -f "$zip"
(cd "$work" && find "$folder" -print | sort | zip -X -D -q "$zip" -@)
echo "$zip"
