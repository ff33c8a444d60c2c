#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every program answers --help (its usage, then one line for each option the
# usage names) and --version, both with exit code 0 and nothing on standard
# error, and refuses an unknown option in one line on standard error.
# Arguments: the version, then the programs.
set -u
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "$1: $2"
  status=1
}
for program in "$@"; do
  name=$(basename "$program")
  (cd "$work" && "$program" --help >out 2>err)
  code=$?
  [ $code -eq 0 ] || fail "$name" "--help ends with $code"
  [ -s "$work/err" ] && fail "$name" "--help writes to standard error: $(cat "$work/err")"
  head -1 "$work/out" | grep -q "^usage: $name\b" || fail "$name" "--help starts: $(head -1 "$work/out")"
  for option in $(head -1 "$work/out" | grep -o -- '--[a-z-]*') --help --version; do
    grep -q "^  $option\b" "$work/out" || fail "$name" "--help has no line for $option"
  done
  (cd "$work" && "$program" --version >out 2>err)
  code=$?
  [ $code -eq 0 ] || fail "$name" "--version ends with $code"
  [ "$(cat "$work/out")" = "VANT 02 $version" ] || fail "$name" "--version prints: $(cat "$work/out")"
  (cd "$work" && "$program" --no-such-option >out 2>err)
  code=$?
  [ $code -ne 0 ] || fail "$name" "an unknown option ends with 0"
  [ -s "$work/out" ] && fail "$name" "an unknown option writes to standard output"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "--no-such-option" "$work/err" ||
    fail "$name" "an unknown option is reported as: $(cat "$work/err")"
  # No program leaves a file behind for an option it only answers.
  rm -f "$work/out" "$work/err"
  [ -z "$(ls -A "$work")" ] || fail "$name" "left files: $(ls -A "$work")"
done
exit $status
