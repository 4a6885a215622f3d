# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the real game in a virtual display of their
# own: a work folder that goes at the end together with the game and Xvfb,
# failing, waiting on a condition, the display, and looking at the game and its
# screen. The end-to-end scripts without a display take its work folder and fail.
#   . tests/e2e/xvfb_session.sh
# Sets work and defines fail; the script sets gpid to the game it starts
# (stopped at the end), helper to the kelpen_e2e_helper that reads screenshots,
# and log to the game's log in the work folder when it starts the game without
# start_game.

work=$(mktemp -d)
# The game keeps its settings here, not in the settings of whoever runs the
# test, which would change what it starts with.
export XDG_CONFIG_HOME="$work/config"
gpid=""
xpid=""
display=""
end_session() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap end_session EXIT
trap 'exit 1' INT TERM

# Ends the script as failed: FAIL: and the message, then the game's log
# ($work/$log), which says what the game saw. With KELPEN_FAILED_SCREEN set to a
# file, the last screenshot is copied there for a person to look at, and the
# work folder's logs and replays beside it.
log=""
fail() {
  echo "FAIL: $*"
  [ -n "$log" ] && [ -f "$work/$log" ] && cat "$work/$log"
  if [ -n "${KELPEN_FAILED_SCREEN:-}" ]; then
    [ -f "$work/shot.xwd" ] && cp "$work/shot.xwd" "$KELPEN_FAILED_SCREEN"
    cp "$work"/*.log "$work"/*.replay "$(dirname "$KELPEN_FAILED_SCREEN")" 2>/dev/null || true
  fi
  exit 1
}

# Runs the command given every tenth of a second until it succeeds, at most the
# given number of seconds. Generous limits: they only matter when something is wrong.
within() {
  tenths=$(($1 * 10))
  shift
  while [ "$tenths" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tenths=$((tenths - 1))
  done
  return 1
}

# True once the game (gpid) has ended, waiting for it at most a second: for a
# step inside `within` that has just asked it to end (`within` does not nest).
ends_soon() {
  n=10
  while [ "$n" -gt 0 ] && kill -0 "$gpid" 2>/dev/null; do
    sleep 0.1
    n=$((n - 1))
  done
  ! kill -0 "$gpid" 2>/dev/null
}

# Starts Xvfb with a screen of GEOMETRY (1280x800x24) and sets display; false
# when it does not answer. Xvfb picks a free display number and tells it through
# file descriptor 3. It must not reset when its last client leaves (the game
# between two runs, a screenshot): while it resets, it refuses the next client.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xpid=$!
  within 30 got_display && xdpyinfo -display "$display" >/dev/null 2>&1
}
got_display() { [ -s "$work/display" ] && display=":$(head -n1 "$work/display")"; }

xdo() { DISPLAY="$display" xdotool "$@"; }

# How long a step waits for what it expects, in seconds; a script whose steps
# are slow by nature (Wine, a replay played at its own pace) sets more.
patience=30

# Starts the game (game) in the test's game folder, its output going to the
# log named (log, which a failing step shows); the arguments after the log are
# the game's. F12's pictures go to the work folder.
start_game() {
  log=$1
  shift
  (cd "$work/game" && DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$work/pictures" exec "$game" "$@") \
    >"$work/$log" 2>&1 &
  gpid=$!
}
running() { kill -0 "$gpid" 2>/dev/null; }
ended() { ! running; }
# Waits for the game to end, else fails with MESSAGE; sets rc to its exit status.
await_end() {
  within "$patience" ended || fail "$1"
  wait "$gpid"
  rc=$?
  gpid=""
}
stop_game() {
  kill "$gpid" 2>/dev/null
  wait "$gpid" 2>/dev/null
  gpid=""
}

# Pixels, from a screenshot of the whole display; seen is what was there.
seen=""
# True when the game's picture shows colour RRGGBB at its (X, Y), wherever the
# picture lies on the screen.
shows() {
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  seen=$("$helper" pixel "$work/shot.xwd" "$1" "$2" "$3")
}
# The same at the screen's own (X, Y), about the colour (a scaled picture).
screen_shows() {
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  seen=$("$helper" screenpixel "$work/shot.xwd" "$1" "$2" "$3")
}
await_picture() { within "$patience" shows "$1" "$2" "$3" || fail "$4 not shown (pixel $1,$2 is ${seen:-unreadable}, not $3)"; }
await_screen() { within "$patience" screen_shows "$1" "$2" "$3" || fail "$4 (pixel $1,$2 is ${seen:-unreadable}, not $3)"; }

# The size of the game's window, WxH (full screen: the screen's).
size=""
window_size() {
  size=$(DISPLAY="$display" xwininfo -name "TIRVAN Kelpen" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {if (w) print w "x" h}')
  [ "$size" = "$1" ]
}
await_size() { within "$patience" window_size "$1" || fail "$2: the window is ${size:-not there}, not $1"; }

# F12 saves the frame; once the game has said where (in game.log), the screen
# is taken and compared with it: pixel for pixel, or scaled by the game's own
# scaler when scale_mode is set (stretch, aspect or integer). The notice that
# names the picture covers a corner for a moment, so the screen is taken again
# until it has gone (at most 5 s); a frame that changed in between is simply
# saved again. This runs inside `within`, so it waits with counters of its own;
# picture is the frame saved.
saves=0
picture=""
scale_mode=""
said_saved() { [ "$(grep -c "screen saved as" "$work/game.log")" -gt "$saves" ]; }
screen_is_frame() {
  xdo key F12
  wait_tenths=300
  until said_saved; do
    [ "$wait_tenths" -gt 0 ] || return 1
    sleep 0.1
    wait_tenths=$((wait_tenths - 1))
  done
  saves=$(grep -c "screen saved as" "$work/game.log")
  picture=$(grep "screen saved as" "$work/game.log" | tail -n1 | sed 's/.*screen saved as //')
  wait_tenths=50
  until screen_is_picture; do
    [ "$wait_tenths" -gt 0 ] || return 1
    sleep 0.1
    wait_tenths=$((wait_tenths - 1))
  done
}
screen_is_picture() {
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  if [ -n "$scale_mode" ]; then
    seen=$("$helper" scaledscreen "$work/shot.xwd" "$picture" "$scale_mode")
  else
    seen=$("$helper" samescreen "$work/shot.xwd" "$picture")
  fi
}
await_frame() {
  within "$patience" screen_is_frame || fail "$1: the screen is not the frame${scale_mode:+ scaled ($scale_mode)} ($seen)"
}
