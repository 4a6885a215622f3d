# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the real game in a virtual display of their
# own: a work folder that goes at the end together with the game and Xvfb,
# waiting on a condition, and the display.
#   . tests/e2e/xvfb_session.sh
# Sets work; the script sets gpid to the game it starts (stopped at the end).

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
