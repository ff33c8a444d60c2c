#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The source of the last commit as OUT/vant02-VERSION.tar.gz (git archive,
# whose names and times are the commit's; gzip without a name or time).
#   tools/dist/source.sh OUT
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$(mkdir -p "$1" && cd "$1" && pwd)
if [ ! -e "$root/.git" ]; then
  echo "note: no source tarball, which only a git clone makes" >&2
  exit 0
fi
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "note: the source tarball holds the last commit, not the changes since" >&2
fi
tarball="$out/vant02-$version.tar.gz"
git -C "$root" archive --format=tar --prefix="vant02-$version/" HEAD | gzip -9n >"$tarball"
echo "$tarball"
