#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every file of the tree has its copyright and licence, and every licence it
# names has its text in LICENSES/ (`reuse lint`). A tree unpacked from the
# source tarball has no git to tell its files from the build's: a copy
# without build/ is linted instead.
set -u
cd "$1"
if ! command -v reuse >/dev/null; then
  echo "reuse is missing (make deps installs it)"
  exit 1
fi
if [ -e .git ]; then
  reuse lint --quiet || { reuse lint | sed -n '/^# /,$p'; exit 1; }
  exit 0
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar --exclude=./build -cf - . | tar -C "$copy" -xf -
reuse --root "$copy" lint --quiet || { reuse --root "$copy" lint | sed -n '/^# /,$p'; exit 1; }
