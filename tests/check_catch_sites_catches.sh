#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Makes sure check_catch_sites.sh still catches a catch outside its places: a
# copy of the tree's code with one more catch in a rule must fail the check, and
# the copy as it is must pass.
# Usage: tests/check_catch_sites_catches.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in app assets desktop formats game graphics input platform render sound; do
  cp -R "$source_dir/$folder" "$work/"
done
check="$source_dir/tests/check_catch_sites.sh"
"$check" "$work" > /dev/null || { echo "FAIL: the tree as it is does not pass"; exit 1; }
printf 'void Swallow() {\n  try {\n  } catch (...) {\n  }\n}\n' >> "$work/game/fishing.cpp"
if "$check" "$work" > "$work/out.txt"; then
  echo "FAIL: a catch in game/fishing.cpp was not reported"
  exit 1
fi
grep -q '^game/fishing.cpp:' "$work/out.txt" || { echo "FAIL: the report does not name the file"; cat "$work/out.txt"; exit 1; }
echo "check_catch_sites.sh reports a catch outside its places"
