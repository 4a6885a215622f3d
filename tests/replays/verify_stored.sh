#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Plays a stored replay again without a window (--verify) with the real game
# folder: it must come out as recorded, at every checkpoint and at its end.
# The replay is taken as this version's own (its version line is this game's):
# what is checked is that the rules still play the session the same way.
#   verify_stored.sh GAME REPLAY DATA_DIR
set -u
game=$1
replay=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$("$game" --version | sed 's/^TIRVAN Kelpen //')
sed "2s/^version .*/version $version/" "$replay" >"$work/replay"
out=$(env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --data="$data" --replay="$work/replay" --verify 2>&1)
rc=$?
echo "$out"
[ "$rc" -eq 0 ] || { echo "FAIL: status $rc"; exit 1; }
echo "$out" | grep -q "the same as the recording at every checkpoint and at its end" || { echo "FAIL: not the same"; exit 1; }
