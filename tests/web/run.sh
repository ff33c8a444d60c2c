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
"$here/replay_test.sh" "$native/vant02-headless" "$wasm/vant02-headless.js" | tee -a "$log"
if [ -n "$web" ] && [ -f "$here/browser_test.mjs" ]; then
  node "$here/browser_test.mjs" "$web" "$native/vant02-headless" 2>&1 | tee -a "$log"
  node "$here/tape_browser_test.mjs" "$web" "$native/vant02-headless" 2>&1 | tee -a "$log"
  node "$here/page_test.mjs" "$web" "$native" "$wasm" 2>&1 | tee -a "$log"
  node "$here/editor_browser_test.mjs" "$web" "$native/vant02-headless" 2>&1 | tee -a "$log"
fi
passed=$(grep -c '^PASS ' "$log")
failed=$(grep -c '^FAIL ' "$log")
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
