#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every include runs down the layers: the base headers, world, view, play,
# front, then the devices and the programs in app/ and tools/. The devices see
# only the base headers, the picture code they show and the code they share.
set -u
cd "$1"
base='base/'
device_view='view/(screen|text_render|png)\.h|platform/common/'
# The folders a file of each place may include from, as one pattern each.
allowed_for() {
  case "$1" in
    platform/common/*) echo "^($base|$device_view)" ;;
    platform/headless/*) echo "^($base|$device_view|platform/headless/)" ;;
    platform/sdl/*) echo "^($base|$device_view|platform/sdl/)" ;;
    platform/web/*) echo "^($base|$device_view|platform/web/)" ;;
    base/*) echo "^(base/)" ;;
    world/*) echo "^($base|world/)" ;;
    view/*) echo "^($base|world/|view/)" ;;
    play/*) echo "^($base|world/|view/|play/)" ;;
    front/*) echo "^($base|world/|view/|play/|front/)" ;;
    *) echo "" ;;
  esac
}
status=0
while IFS= read -r file; do
  file=${file#./}
  allowed=$(allowed_for "$file")
  [ -z "$allowed" ] && continue
  while IFS= read -r target; do
    [ -z "$target" ] && continue
    if ! [[ "$target" =~ $allowed ]]; then
      echo "$file includes $target against the layers"
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]((base|world|view|play|front|app|tools|platform|tests|fuzz|bench)\/[^">]+)[">].*/\1/p' "$file")
done < <(find base world view play front platform -name '*.cpp' -o -name '*.h' | sort)
exit $status
