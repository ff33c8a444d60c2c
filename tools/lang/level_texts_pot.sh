#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the template entries of a level file's texts (line 55 of each block of
# 57 lines), in the context "level"; xgettext cannot read a level file.
set -euo pipefail
file=$1
shown=${2:-$file}
tr -d '\r' <"$file" | awk -v shown="$shown" '
  NR % 57 == 55 && $0 != "" {
    text = $0
    gsub(/\\/, "\\\\", text)
    gsub(/"/, "\\\"", text)
    printf "#: %s\nmsgctxt \"level\"\nmsgid \"%s\"\nmsgstr \"\"\n\n", shown, text
  }'
