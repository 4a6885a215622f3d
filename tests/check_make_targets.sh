#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# CONTRIBUTING.md's table of commands is where a contributor looks up what
# `make` does, and README.md sends them there for every target: each target of
# the Makefile's .PHONY list must have its row, and each `make NAME` in the
# table's first column must be a target. Prints each one missing on either
# side and fails if there is one.
# Usage: tests/check_make_targets.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

# The names after .PHONY:, one a line (a list may span lines ending in \).
targets=$(awk '/^\.PHONY:/ { on = 1; sub(/^\.PHONY:/, "") }
  on { on = sub(/\\$/, ""); print }' Makefile | tr -s ' \t' '\n' | grep . | sort -u)
# The first cell of each table row, and in it every `make NAME` in backquotes.
documented=$(grep '^|' CONTRIBUTING.md | cut -d'|' -f2 | grep -o '`make [a-z][a-z0-9_-]*' | sed 's/^`make //' | sort -u)

wrong=0
for t in $targets; do
  printf '%s\n' "$documented" | grep -qx -- "$t" && continue
  echo "Makefile: target $t has no row in CONTRIBUTING.md's table of commands"
  wrong=1
done
for t in $documented; do
  printf '%s\n' "$targets" | grep -qx -- "$t" && continue
  echo "CONTRIBUTING.md: \`make $t\` is in the table of commands, but the Makefile's .PHONY list has no $t"
  wrong=1
done
[ -n "$targets" ] || { echo "Makefile: no .PHONY list"; wrong=1; }
[ "$wrong" -eq 0 ] && echo "make targets: every one has its row in CONTRIBUTING.md"
exit "$wrong"
