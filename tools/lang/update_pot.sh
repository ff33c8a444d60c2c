#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Extracts the template data/lang/vant02.pot: the marked texts of the code
# (xgettext, through Tr, TrIn, TrNoop and TrNoopIn) and the level file's
# texts. With --check it only tells whether the committed template is stale.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find world view play front app platform/common tools/editor -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
xgettext --language=C++ --from-code=ASCII --keyword= --keyword=Tr --keyword=TrNoop \
  --keyword=TrIn:1c,2 --keyword=TrNoopIn:1c,2 --add-comments=TRANSLATORS: --no-wrap --add-location=file \
  --package-name=vant02 --msgid-bugs-address=none --files-from="$work/files" -o "$work/code.pot"
tools/lang/level_texts_pot.sh data/KVOL2.DAT data/KVOL2.DAT >"$work/levels.pot"
# The dates would make every run differ; the template carries none.
msgcat --no-wrap --use-first "$work/code.pot" "$work/levels.pot" |
  sed -e '/^"POT-Creation-Date:/d' -e 's/^"Content-Type: text\/plain; charset=CHARSET/"Content-Type: text\/plain; charset=ASCII/' \
    -e '/^# SOME DESCRIPTIVE TITLE/,/^#, fuzzy/{/^#, fuzzy/!d}' >"$work/vant02.pot"
if [ "${1:-}" = --check ]; then
  if ! cmp -s "$work/vant02.pot" data/lang/vant02.pot; then
    echo "data/lang/vant02.pot is stale: run tools/lang/update_pot.sh"
    diff -u data/lang/vant02.pot "$work/vant02.pot" | head -40 || true
    exit 1
  fi
  exit 0
fi
cp "$work/vant02.pot" data/lang/vant02.pot
