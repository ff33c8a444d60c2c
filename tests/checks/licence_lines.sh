#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every source file names its licence in one of its first three lines; only
# files with no room for such a line (data, pictures, documents, generated
# lists, the licence texts) leave it to .reuse/dep5.
set -u
cd "$1"
files=$(git ls-files 2>/dev/null || find . -path ./build -prune -o -type f -print | sed 's|^\./||')
status=0
while IFS= read -r file; do
  case $file in
    *.md | *.png | *.keys | *.DAT | *.TXT | *.dat | *.txt | *.json | *.po | *.pot | LICENSE | LICENSES/* | \
      .reuse/dep5 | fuzz/corpus/* | packaging/copyright | packaging/source-date) continue ;;
  esac
  [ -f "$file" ] || continue
  if ! head -3 "$file" | grep -q "SPDX-License""-Identifier: "; then
    echo "$file names no licence in its first lines (SPDX-License-Identifier)"
    status=1
  fi
done <<<"$files"
exit $status
