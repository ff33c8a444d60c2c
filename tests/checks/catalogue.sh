#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The translation catalogues stay whole: the template holds exactly the texts
# of the code and the level file, and every catalogue translates each of them,
# keeps none it no longer has, and passes msgfmt's own check.
set -u
cd "$1"
for tool in xgettext msgfmt msgcmp msgcat; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (make deps installs gettext)"
    exit 1
  fi
done
status=0
tools/lang/update_pot.sh --check || status=1
for po in data/lang/*.po; do
  msgfmt --check -o /dev/null "$po" || { echo "$po: msgfmt rejects it"; status=1; }
  # Every text of the template translated, none fuzzy...
  msgcmp "$po" data/lang/vant02.pot || { echo "$po: lacks a translation of the texts above"; status=1; }
  # ...and no entry the template has not.
  msgcmp --use-untranslated data/lang/vant02.pot "$po" >/dev/null 2>&1 ||
    { msgcmp --use-untranslated data/lang/vant02.pot "$po"; echo "$po: keeps stale entries"; status=1; }
  if grep -n '^#~' "$po"; then
    echo "$po: keeps obsolete entries"
    status=1
  fi
done
exit $status
