#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Runs kept inputs through the fuzzers of a fuzz build tree, one input at a time,
# with the fuzzers' limits (so that a slow input or a memory hog fails too, which
# the replay in the unit tests cannot see):
#   fuzz/replay_cases.sh BUILD DIR     DIR holds <target>/<input>, e.g. fuzz/findings
# Prints one line per input; exits with 1 when any still fails.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
cases=$(cd "$2" && pwd)
fuzz=$(cd "$(dirname "$0")" && pwd)
. "$fuzz/limits.sh"

failing=0
count=0
for dir in "$cases"/*/; do
  t=$(basename "$dir")
  for input in "$dir"*; do
    [ -f "$input" ] || continue
    count=$((count + 1))
    log=$(mktemp)
    # shellcheck disable=SC2046
    if "$build/fuzz_$t" $(fuzz_options "$t") "$input" >"$log" 2>&1; then
      echo "passes:   $t/$(basename "$input")"
    else
      failing=$((failing + 1))
      echo "FAILS:    $t/$(basename "$input")"
      grep -E 'ERROR|SUMMARY|broken rule|==[0-9]+==|#[0-9]+ 0x' "$log" | head -n 25 | sed 's/^/    /'
    fi
    rm -f "$log"
  done
done
echo "$count inputs, $failing failing"
[ "$failing" -eq 0 ]
