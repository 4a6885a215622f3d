#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Starts the real game in hostile game folders under a virtual display and prints,
# for each, the folder's size, the time from start to the first frame on the
# screen (or to the error box), the game's peak memory and how it ended.
#
#   bench/worst_case.sh [BUILD_DIR] [KIND...]    (default: build, every kind)
#
# The kinds are those of `kelpen_e2e_helper kinds`; where a kind leaves the music
# alone, the game's real music is copied in, so that its decoding counts too.
# Measure with a release build (make build); a figure, not a test.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
[ $# -gt 0 ] && shift
game="$build/tirvan-kelpen"
helper="$build/kelpen_e2e_helper"
kinds=${*:-$("$helper" kinds)}
. "$here/tests/e2e/xvfb_session.sh"
start_xvfb 1024x768x24 || { echo "Xvfb did not start" >&2; exit 1; }

now_ms() { date +%s%3N; }
# The screen shows something other than black in its middle: the first frame.
frame_shown() {
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  [ "$("$helper" pixel "$work/shot.xwd" 512 384)" != 000000 ]
}
box_shown() {
  for w in $(xwininfo -display "$display" -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "TIRVAN Kelpen": ().*/\1/p'); do
    xwininfo -display "$display" -id "$w" | grep -q "Map State: IsViewable" && { box=$w; return 0; }
  done
  return 1
}

printf '%-18s %8s %10s %10s  %s\n' kind "size" "first(ms)" "peak(MB)" "end"
for kind in $kinds; do
  rm -rf "$work/game"
  "$helper" hostile "$work/game" "$kind" || continue
  [ -e "$work/game/Sound/Vorlando_One_0.mp3" ] || { mkdir -p "$work/game/Sound" && cp "$here/data/Sound/Vorlando_One_0.mp3" "$work/game/Sound/"; }
  size=$(du -sh "$work/game" | cut -f1)
  start=$(now_ms)
  (cd "$work/game" && DISPLAY="$display" SDL_AUDIODRIVER=dummy exec /usr/bin/time -f "%M" -o "$work/peak" "$game") \
    >"$work/log" 2>&1 &
  gpid=$!
  first="-" how="running"
  box=""
  while kill -0 "$gpid" 2>/dev/null; do
    if box_shown; then first=$(($(now_ms) - start)); how="error box"; break; fi
    if frame_shown; then first=$(($(now_ms) - start)); how="first frame"; break; fi
    [ $(($(now_ms) - start)) -gt 120000 ] && { how="no frame in 120 s"; break; }
    sleep 0.02
  done
  kill -0 "$gpid" 2>/dev/null || how="ended before a frame"
  # Let it run a few ticks more (the music decodes meanwhile), then end it.
  sleep 2
  if [ -n "$box" ]; then
    DISPLAY="$display" xdotool windowfocus --sync "$box" key Return 2>/dev/null
  else
    game_pid=$(pgrep -P "$gpid" -x tirvan-kelpen)
    [ -n "$game_pid" ] && kill -TERM "$game_pid"
  fi
  for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$gpid" 2>/dev/null && { pkill -KILL -P "$gpid"; how="$how, killed"; }
  wait "$gpid" 2>/dev/null
  gpid=""
  peak=$(awk '/^[0-9]+$/ {printf "%.1f", $1 / 1024}' "$work/peak")
  printf '%-18s %8s %10s %10s  %s\n' "$kind" "$size" "$first" "${peak:--}" "$how"
  grep -v "^Command" "$work/log" | head -n 2 | sed 's/^/    /'
done
