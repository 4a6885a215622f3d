#!/bin/sh
# Starts the real game in a virtual display with a small game folder, checks
# that it shows its splash picture, then leaves through the quit dialog with the
# keyboard and expects exit status 0.
set -u
game=$1
build=$2
work=$(mktemp -d)
cleanup() {
  [ -n "${gpid:-}" ] && kill "$gpid" 2>/dev/null
  [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Starts the game in the test folder, its output going to the named log.
start_game() {
  (cd "$work/game" && DISPLAY="$display" SDL_AUDIODRIVER=dummy exec "$game") >"$work/$1" 2>&1 &
  gpid=$!
}
# Waits up to ten seconds for a window of that name to appear.
await_window() {
  for _ in $(seq 100); do
    DISPLAY="$display" xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "no window named $1"
}
# Waits up to five seconds for the game to end; sets rc to its exit status.
await_end() {
  for _ in $(seq 50); do
    kill -0 "$gpid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$gpid" 2>/dev/null && { cat "$work/$1"; fail "$2"; }
  wait "$gpid"
  rc=$?
  gpid=""
}


"$build/kelpen_e2e_helper" folder "$work/game" || fail "cannot write the game folder"
# Xvfb picks a free display number and tells it through file descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
display=""
for _ in $(seq 100); do
  [ -s "$work/display" ] && display=":$(head -n1 "$work/display")" && break
  sleep 0.1
done
[ -n "$display" ] && xdpyinfo -display "$display" >/dev/null 2>&1 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

start_game game.log

# The splash (a flat colour in the fixture, centred and stretched) fills the middle of the screen.
shown=""
ok=1
for _ in $(seq 50); do
  sleep 0.2
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || continue
  shown=$("$build/kelpen_e2e_helper" pixel "$work/shot.xwd" 640 400 336699) && { ok=0; break; }
done
[ "$ok" -eq 0 ] || { cat "$work/game.log"; fail "splash not shown (centre pixel $shown)"; }

# Each key is held for a few ticks: Escape is polled as a held key, not taken from events.
key() {
  DISPLAY="$display" xdotool keydown "$1"
  sleep 0.2
  DISPLAY="$display" xdotool keyup "$1"
  sleep 0.3
}
key Escape   # splash -> language
key Return   # language -> menu
key Escape   # quit dialog, "no" highlighted
key Left     # "yes"
key Return   # quit
await_end game.log "the game did not quit"
[ "$rc" -eq 0 ] || { cat "$work/game.log"; fail "exit status $rc"; }

# The desktop's close request (SIGTERM) ends the game the same orderly way.
start_game game2.log
await_window "TIRVAN Kelpen"
sleep 0.5
kill -TERM "$gpid"
await_end game2.log "SIGTERM did not end the game"
[ "$rc" -eq 0 ] || { cat "$work/game2.log"; fail "exit status $rc after SIGTERM"; }

# A missing picture: its message (also on standard error), then the game ends with a failure status.
rm "$work/game/Grafik/Haken.bmp"
start_game game3.log
# Enter closes the message box once it is up.
for _ in $(seq 40); do
  kill -0 "$gpid" 2>/dev/null || break
  DISPLAY="$display" xdotool key Return
  sleep 0.25
done
await_end game3.log "the game did not end after the missing picture"
[ "$rc" -ne 0 ] || fail "exit status 0 with a missing picture"
grep -q "Cannot open file Grafik/Haken.bmp." "$work/game3.log" || { cat "$work/game3.log"; fail "no message"; }
echo "ok: splash shown, quit through the dialog with status 0, SIGTERM ends cleanly, missing picture reported"
