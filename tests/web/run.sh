#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build's tests: the wasm headless driver under node against the
# native one, then the page in headless Chromium, on a desktop and on other
# devices (phones, a gamepad, offline, failing storage). Ends with one line
# "web: N passed, N failed"; fails when any case failed.
#   tests/web/run.sh NATIVE_BUILD WASM_BUILD WEB_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
native=$1 wasm=$2 web=${3:-}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A part that ends in failure without a FAIL line of its own (a module that
# cannot be found, a crash) is a failure too, never a pass by silence.
run_part() {
  local name=$1
  shift
  "$@" 2>&1 | tee -a "$log"
  local code=${PIPESTATUS[0]}
  [ "$code" -eq 0 ] || echo "FAIL $name ended with exit code $code" | tee -a "$log"
}
run_part replay_test.sh "$here/replay_test.sh" "$native/vant02-headless" "$wasm/vant02-headless.js"
if [ -n "$web" ] && [ -f "$here/browser_test.mjs" ]; then
  run_part browser_test.mjs node "$here/browser_test.mjs" "$web" "$native/vant02-headless"
  run_part tape_browser_test.mjs node "$here/tape_browser_test.mjs" "$web" "$native/vant02-headless"
  run_part page_test.mjs node "$here/page_test.mjs" "$web" "$native" "$wasm"
  run_part editor_browser_test.mjs node "$here/editor_browser_test.mjs" "$web" "$native/vant02-headless"
fi
passed=$(grep -c '^PASS ' "$log")
failed=$(grep -c '^FAIL ' "$log")
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
