#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Exceptions are caught only where docs/architecture.md ("Where errors go") says:
# the two wrappers of desktop/form.h (and form.cpp beneath them) and the program
# entry, app/main.cpp. A catch anywhere else in the game's code is reported.
# Usage: tests/check_catch_sites.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
found=$(grep -rn --include='*.cpp' --include='*.h' --include='*.inc' -E '\bcatch[[:space:]]*\(' \
  app assets desktop formats game graphics input platform render sound |
  grep -v -E '^(desktop/form\.h|desktop/form\.cpp|app/main\.cpp):' || true)
if [ -n "$found" ]; then
  echo "$found" | sed 's/$/  <- an exception caught outside the places docs\/architecture.md names/'
  exit 1
fi
echo "catch sites: only the form's wrappers and the program entry catch"
