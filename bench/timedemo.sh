#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The replay benchmarks of `make bench`, on the stored whole match
# (tests/replays/player-wins.replay) with the real game folder:
#   - --verify: the rules alone, without a window, in frame ticks per second;
#   - --timedemo: ticks, drawing and presenting as fast as they go, on a
#     1024 x 768 Xvfb screen (1:1) and on a 1920 x 1080 one (the frame scaled),
#     with the milliseconds per frame (median and 99th percentile).
#   bench/timedemo.sh BUILD_DIR [REPLAY]
set -u
build=$1
here=$(cd "$(dirname "$0")/.." && pwd)
replay=${2:-$here/tests/replays/player-wins.replay}
game=$build/tirvan-kelpen
. "$here/tests/e2e/xvfb_session.sh"

# The stored replay as this version's own (see tests/replays/verify_stored.sh).
version=$("$game" --version | sed 's/^TIRVAN Kelpen //')
sed "2s/^version .*/version $version/" "$replay" >"$work/match.replay"
echo "replay: $(basename "$replay"), $(wc -c <"$replay") bytes"

start=$(date +%s.%N)
out=$(env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --data="$here/data" --replay="$work/match.replay" --verify 2>&1) ||
  { echo "$out"; exit 1; }
end=$(date +%s.%N)
ticks=$(echo "$out" | sed -n 's/^replay: \([0-9]*\) of .*/\1/p')
awk -v t="$ticks" -v a="$start" -v b="$end" \
  'BEGIN { printf "verify: %d frame ticks in %.3f s with start-up: %.0f frame ticks per second\n", t, b - a, t / (b - a) }'

for screen in 1024x768 1920x1080; do
  start_xvfb "${screen}x24" || { cat "$work/xvfb.log"; exit 1; }
  out=$(DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --data="$here/data" --replay="$work/match.replay" \
    --timedemo 2>&1) || { echo "$out"; exit 1; }
  echo "$out" | sed -n "s/^timedemo: /timedemo at $screen, full screen: /p"
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  xpid=""
  : >"$work/display"
done
