#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The read-mes and docs send the reader to one another and to the tree's files
# with Markdown links; a file moved or renamed leaves a link that leads nowhere.
# Every link to a path (not to a web address or an anchor of the same page)
# must name a file or folder that is there, seen from the linking file. Prints
# each broken link and fails if there is one.
# Usage: tests/check_markdown_links.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
broken=0
for file in $(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o -type f \
  -name '*.md' -print | sort); do
  dir=$(dirname "$file")
  # ](target) and ](target "title"), several to a line.
  for target in $(grep -o '\]([^)]*)' "$file" | sed 's/^](//; s/)$//; s/ .*//'); do
    case $target in
      http://* | https://* | mailto:* | '#'*) continue ;;
    esac
    path=${target%%#*}
    [ -e "$dir/$path" ] && continue
    echo "$file: the link to $target leads nowhere"
    broken=1
  done
done
[ "$broken" -eq 0 ] && echo "Markdown links: every one leads to a file of the tree"
exit "$broken"
