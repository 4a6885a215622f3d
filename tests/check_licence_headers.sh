#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Every file of the program's source, build, web page and documentation names
# its licence in an SPDX line near its top, so that a packager's licence scanner
# finds it (in Markdown as an HTML comment). The game folder's data and the generated icon
# pixels are covered by data/LICENSES.txt instead.
# Usage: tests/check_licence_headers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
missing=0
for file in $(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' -o -name '*.rc.in' -o -name '*.sh' -o -name '*.py' \
  -o -name CMakeLists.txt -o -name '*.cmake' -o -name '*.js' -o -name '*.cjs' -o -name '*.html' -o -name '*.css' \
  -o -name '*.md' -o -name Makefile -o -path ./.ci/run \) -print | sort); do
  if ! head -n 5 "$file" | grep -q 'SPDX-License-Identifier: '; then
    echo "$file: no SPDX-License-Identifier in its first lines"
    missing=1
  fi
done
[ "$missing" -eq 0 ] && echo "licence headers: every source, build, web and Markdown file names its licence"
exit "$missing"
