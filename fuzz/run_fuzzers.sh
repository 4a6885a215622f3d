#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Runs fuzz targets of a fuzz build tree one after the other, each for a given
# time, with the limits that turn a hostile file's cost into a finding:
#   fuzz/run_fuzzers.sh BUILD SECONDS [TARGET...]     (all seven targets by default)
# Each target starts from its seeds (BUILD/seeds/<target>), its kept cases
# (fuzz/regressions/<target>) and what earlier runs found new (BUILD/corpus/<target>,
# grown by this run). A crash, a broken rule, a leak, a slow input or one that asks
# for too much memory ends the target's run and leaves the input in
# BUILD/artifacts/<target>/; the script then shows it and exits with 1.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD SECONDS [TARGET...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=${*:-bmp jpeg texts music startup replay settings}
fuzz=$(cd "$(dirname "$0")" && pwd)
. "$fuzz/limits.sh"

failed=""
for t in $targets; do
  exe=$build/fuzz_$t
  if [ ! -x "$exe" ]; then
    echo "no fuzzer $exe" >&2
    exit 2
  fi
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$build/logs"
  log=$build/logs/$t.log
  before=$(ls "$build/artifacts/$t" | wc -l)
  started=$(date +%s)
  # shellcheck disable=SC2046
  "$exe" $(fuzz_options "$t") -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t/" \
    "$build/corpus/$t" "$build/seeds/$t" "$fuzz/regressions/$t" >"$log" 2>&1
  status=$?
  took=$(( $(date +%s) - started ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$t: ${runs:-?} inputs in ${took} s, corpus $(ls "$build/corpus/$t" | wc -l) files, status $status"
  if [ "$status" -ne 0 ]; then
    failed="$failed $t"
    echo "---- fuzz_$t found a fault; the end of its log ($log):"
    # From the first report on, without the decoders' chatter.
    sed -n '/broken rule:\|==[0-9]*== *ERROR\|ERROR: libFuzzer\|runtime error:/,$p' "$log" |
      grep -v -e '^\[src/' -e '^#[0-9]' -e '^stat::' | head -n 80
    for a in $(ls -t "$build/artifacts/$t" | head -n $(( $(ls "$build/artifacts/$t" | wc -l) - before ))); do
      echo "---- the input, $build/artifacts/$t/$a ($(wc -c <"$build/artifacts/$t/$a") bytes), first 256 bytes:"
      od -A x -t x1z -N 256 "$build/artifacts/$t/$a"
      echo "---- to run it again: $exe $(fuzz_options "$t") $build/artifacts/$t/$a"
    done
  fi
done
if [ -n "$failed" ]; then
  echo "findings in:$failed (keep each input under fuzz/findings/<target>/, see fuzz/README.md)"
  exit 1
fi
