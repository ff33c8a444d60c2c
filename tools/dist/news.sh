#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# NEWS.md's releases as the package wants them:
#   news.sh appstream            the <release> elements of the metainfo
#   news.sh changelog MAINTAINER the Debian changelog
#   news.sh date                 the newest release's date
# A release is a "## VERSION (YYYY-MM-DD)" heading and its "- " items.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
news="$here/../../NEWS.md"
# One "VERSION DATE" line per release, then "- item" lines, newest first.
releases() {
  sed -nE -e 's/^## ([0-9][0-9.]*) \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$/\1 \2/p' -e '/^- /p' "$news"
}
xml() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }
case ${1:-} in
  appstream)
    open=""
    while IFS= read -r line; do
      if [[ $line == "- "* ]]; then
        echo "          <li>$(printf '%s' "${line#- }" | xml)</li>"
      else
        [ -n "$open" ] && printf '        </ul>\n      </description>\n    </release>\n'
        echo "    <release version=\"${line% *}\" date=\"${line#* }\">"
        printf '      <description>\n        <ul>\n'
        open=1
      fi
    done < <(releases)
    [ -n "$open" ] && printf '        </ul>\n      </description>\n    </release>\n'
    ;;
  changelog)
    maintainer=$2
    date=""
    while IFS= read -r line; do
      if [[ $line == "- "* ]]; then
        printf '%s\n' "${line#- }" | fold -s -w 72 | sed -e 's/ *$//' -e '1s/^/  * /' -e '2,$s/^/    /'
      else
        [ -n "$date" ] && printf '\n -- %s  %s\n\n' "$maintainer" "$(date -u -R -d "$date")"
        date=${line#* }
        printf 'vant02 (%s) unstable; urgency=medium\n\n' "${line% *}"
      fi
    done < <(releases)
    [ -n "$date" ] && printf '\n -- %s  %s\n' "$maintainer" "$(date -u -R -d "$date")"
    ;;
  date)
    releases | grep -v '^- ' | head -1 | cut -d' ' -f2
    ;;
  *)
    echo "usage: news.sh appstream | changelog MAINTAINER | date" >&2
    exit 64
    ;;
esac
