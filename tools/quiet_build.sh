#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds in a build folder with one line of progress instead of the build
# tool's own lines; the whole output goes to build.log there, and is shown
# when the build fails. Usage: quiet_build.sh DIR [cmake --build options]
set -uo pipefail
dir=$1
shift
log="$dir/build.log"
label="Building VANT 02"
if [ -t 1 ]; then
  cmake --build "$dir" "$@" -- --no-print-directory 2>&1 | tee "$log" |
    awk -v label="$label" '/^\[ *[0-9]+%\]/ { p = $0; sub(/^\[ */, "", p); sub(/%.*/, "", p);
                                              printf "\r%s: %3d%%", label, p; fflush() }
                           END { printf "\r%s: done.   \n", label }'
else
  echo "$label ..."
  cmake --build "$dir" "$@" -- --no-print-directory >"$log" 2>&1
fi
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "The build failed; its output (also in $log):"
  grep -E -B2 -A8 'error|Error' "$log" | head -80
  exit "$status"
fi
