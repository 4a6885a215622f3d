#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Runs clang-tidy, with the checks of .clang-tidy, over every source of the game
# that BUILD_DIR compiles: the layers, the platform, the tests, benchmarks and
# fuzz targets, and the headers they include.
#   scripts/tidy.sh BUILD_DIR
# BUILD_DIR is a configured build tree (cmake -S . -B build -DKELPEN_WERROR=ON);
# its compile_commands.json says how each file is compiled.
# Exit status 1: findings, printed once each; 2: clang-tidy 14 or the compile
# database is missing.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=$(cd "$1" 2> /dev/null && pwd -P) || {
  echo "tidy: no build tree at $1" >&2
  exit 2
}
database="$build/compile_commands.json"

# The checks are those of one version: another one has other checks and finds
# other things.
tidy=""
for candidate in clang-tidy-14 clang-tidy; do
  if command -v "$candidate" > /dev/null 2>&1; then tidy=$candidate; break; fi
done
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy not found; 'make deps' installs it (Debian's clang-tidy package)" >&2
  exit 2
fi
case "$("$tidy" --version)" in
  *"version 14."*) ;;
  *) echo "tidy: $tidy is not version 14: $("$tidy" --version | tr '\n' ' ')" >&2; exit 2 ;;
esac
if [ ! -f "$database" ]; then
  echo "tidy: $database is missing; 'cmake -S . -B $1' writes it" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)

# The game's sources in the database, each once (a source built into two
# targets is checked once). The build tree's own sources (the layer probes of
# tests/check_layers.sh) are left out. Sources the database does not hold are
# not checked: their build is another one, whose flags this tree does not know.
# platform/web/ is built only by the browser's emscripten build, the libFuzzer
# entry and the seed writer (fuzz/libfuzzer_entry.cpp, fuzz/make_seeds.cpp)
# only by the fuzzers' tree (-DKELPEN_FUZZ=ON), and of each pair of
# alternatives (graphics/system_face_*.cpp) only the one this build chose is here.
layers='formats|graphics|desktop|sound|game|input|assets|render|app|platform|tests|bench|fuzz'
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" |
  grep -E "^$root/($layers)/" | LC_ALL=C sort -u > "$work/files"
(cd "$root" && find formats graphics desktop sound game input assets render app platform tests bench fuzz \
  -name '*.cpp' 2> /dev/null | sed "s|^|$root/|" | LC_ALL=C sort) | comm -13 "$work/files" - > "$work/skipped"
if [ ! -s "$work/files" ]; then
  echo "tidy: $database holds none of the game's sources" >&2
  exit 2
fi

# One clang-tidy a core, a file each; each writes what it finds to a log of its
# own, so that the findings of two files never interleave. The arguments are
# the inner shell's to expand.
jobs=$(nproc 2> /dev/null || echo 2)
# shellcheck disable=SC2016
xargs -d '\n' -n 1 -P "$jobs" sh -c '
  log="$3/$(printf "%s" "$4" | tr / _)"
  "$1" -p "$2" --quiet "$4" > "$log.log" 2>&1 || mv "$log.log" "$log.failed"
' tidy "$tidy" "$build" "$work" < "$work/files"

# A header's finding comes from every file that includes it: each is printed
# once, with its notes and source lines, under its path in the source tree
# rather than its include root's (build/include/graphics/graphics/... -> graphics/...).
# A file that failed without saying where (a crash) is printed whole.
: > "$work/report"
found=0
for log in "$work"/*.failed; do
  [ -e "$log" ] || continue
  if grep -qE '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' "$log"; then
    cat "$log" >> "$work/findings"
  else
    cat "$log" >> "$work/report"
  fi
done
if [ -s "$work/findings" ]; then
  grep -Ev '^([0-9]+ (warning|error)s?( and [0-9]+ errors?)? generated\.|[0-9]+ warnings? treated as errors?|Error while processing .*)$' \
    "$work/findings" |
    sed "s|^$build/include/[a-z_]*/||; s|^$root/||" |
    awk -v count="$work/count" '
      /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { keep = !seen[$0]++; if (keep) found++ }
      keep { print }
      END { print found + 0 > count }
    ' >> "$work/report"
  found=$(cat "$work/count")
fi

seconds=$(($(date +%s) - start))
checked=$(wc -l < "$work/files")
if [ -s "$work/skipped" ]; then
  echo "tidy: not in $database, not checked:"
  sed "s|^$root/|  |" "$work/skipped"
fi
failed=$(find "$work" -name '*.failed' | wc -l)
if [ "$failed" -ne 0 ]; then
  cat "$work/report"
  echo "tidy: $found finding(s); clang-tidy failed on $failed of $checked files (${seconds}s)" >&2
  exit 1
fi
echo "tidy: $checked files clean (${seconds}s)"
