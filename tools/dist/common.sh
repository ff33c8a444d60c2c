# SPDX-License-Identifier: GPL-2.0-or-later
# What every release script shares, sourced by them: the version (set once,
# in CMake's project()), the time every packed file carries, the names the
# desktop and AppStream know the game by.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
version=$(sed -n 's/^project(vant02 VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in CMakeLists.txt's project()" >&2; exit 1; }
# The last commit's time: from git in a clone, from the line git archive
# wrote into packaging/source-date in a source tarball.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ -e "$root/.git" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(cat "$root/packaging/source-date")
  fi
fi
case $SOURCE_DATE_EPOCH in
  '' | *[!0-9]*) echo "no commit time for SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH" >&2; exit 1 ;;
esac
export SOURCE_DATE_EPOCH
# Fixed names and a fixed order in every archive; a stray umask changes no mode.
export LC_ALL=C TZ=UTC
umask 022
# The AppStream id: the reverse of the project page's address. The metainfo
# names no page and no screenshots until the project has a page.
app_id=io.github.vant02.vant02
# Sets every time under $1 to the commit's.
touch_tree() {
  find "$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
}
