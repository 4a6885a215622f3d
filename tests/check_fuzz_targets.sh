#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The fuzz targets are named in four places: the fuzzers fuzz/CMakeLists.txt
# builds, the Makefile's FUZZ_TARGETS that `make fuzz` runs, fuzz/run_fuzzers.sh's
# own default, and fuzz/README.md's table, which says what each one feeds. A
# target added in one place and not the others is a fuzzer that never runs or
# one nobody knows of, so all four must name the same targets. A count of them
# written out in words ("seven fuzzers") in the docs must be theirs too.
# Prints each mismatch and fails if there is one.
# Usage: tests/check_fuzz_targets.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

words() { tr -s ' \t' '\n' | grep . | sort -u; }
joined() { printf '%s\n' "$1" | paste -s -d' '; }
# set(bodies NAME Body NAME Body ...), over as many lines as it takes: the names.
built=$(sed -n '/set(bodies/,/)/p' fuzz/CMakeLists.txt | tr -d '\n' | sed 's/.*set(bodies//; s/).*//' |
  tr -s ' \t' '\n' | grep . | awk 'NR % 2 == 1' | sort -u)
made=$(sed -n 's/^FUZZ_TARGETS ?=//p' Makefile | words)
run=$(sed -n 's/^targets=\${\*:-\(.*\)}$/\1/p' fuzz/run_fuzzers.sh | words)
# The rows of the table whose head starts with "| target |": its first cell.
documented=$(awk '/^\| target \|/ { on = 1; next } on && !/^\|/ { on = 0 } on' fuzz/README.md |
  sed -n 's/^| `\([a-z_]*\)` |.*/\1/p' | sort -u)

wrong=0
[ -n "$built" ] || { echo "fuzz/CMakeLists.txt: no set(bodies ...) list"; wrong=1; }
same_as_built() {
  [ "$2" = "$built" ] && return 0
  echo "$1 names the fuzz targets '$(joined "$2")', fuzz/CMakeLists.txt builds '$(joined "$built")'"
  wrong=1
}
same_as_built "Makefile's FUZZ_TARGETS" "$made"
same_as_built "fuzz/run_fuzzers.sh's default" "$run"
same_as_built "fuzz/README.md's table" "$documented"

count=$(printf '%s\n' "$built" | grep -c .)
set -- zero one two three four five six seven eight nine ten eleven twelve
shift "$((count < 12 ? count : 12))"
said=$(grep -n -o -i -E '\b(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve) (libFuzzer |fuzz )?(targets|fuzzers)\b' \
  README.md CONTRIBUTING.md fuzz/README.md fuzz/run_fuzzers.sh docs/*.md 2>/dev/null || true)
printf '%s\n' "$said" | grep . | while IFS= read -r line; do
  word=$(printf '%s\n' "$line" | sed 's/^[^:]*:[^:]*://; s/ .*//' | tr '[:upper:]' '[:lower:]')
  [ "$word" = "$1" ] || echo "${line%%:*}: says '${line#*:*:}', but there are $count fuzz targets"
done | grep . && wrong=1
[ "$wrong" -eq 0 ] && echo "fuzz targets: the build, make fuzz and the docs name the same $count"
exit "$wrong"
