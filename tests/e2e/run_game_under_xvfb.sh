#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Starts the real game in a virtual display with a small game folder and plays
# it with the keyboard: splash, language screen, main menu, the quit dialog, and
# out with status 0. Then the desktop's close request, a missing picture with its
# error box, and a start without any display.
#
# Every step waits for something it can see (a window, a pixel of the screen, the
# end of the process), never for a fixed time, so that fonts, screen size, the
# pointer's place and a busy machine change nothing but how long it takes.
set -u
game=$1
build=$2
helper=$build/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

"$helper" folder "$work/game" || fail "cannot write the game folder"
start_xvfb 1280x800x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# The fixture's pictures are flat colours, so each screen has a pixel of its own:
# the splash colour in the middle, the flag of language 1 in the middle of the
# language screen, menu board 0 at (380, 400) on the main menu, and the dialog's
# question board (menu board 0 again) at (380, 150) where the menu shows its grey.
start_game game.log
await_picture 512 384 336699 "the splash"
xdo key Return
await_picture 512 384 102031 "the language screen"
xdo key Return
await_picture 380 400 D0A060 "the main menu"
# Escape is looked at as a held key once a tick: hold it until the dialog is up.
xdo keydown Escape
await_picture 380 150 D0A060 "the quit dialog"
xdo keyup Escape
# Left highlights the confirming answer and Enter takes it, in one tick or two.
xdo key Left
xdo key Return
await_end "the game did not quit"
[ "$rc" -eq 0 ] || fail "exit status $rc"

# The desktop's close request (SIGTERM) ends the game the same orderly way, once
# its message loop runs (the first frame is on the screen).
start_game game.log
await_picture 512 384 336699 "the splash after a restart"
kill -TERM "$gpid"
await_end "SIGTERM did not end the game"
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"

# A missing picture: its error box (its text also on standard error), then the
# game ends with a failure status. The box gets the keyboard however it is placed
# and whatever its size: it is given the input focus and the pointer, then Enter.
rm "$work/game/Grafik/Haken.bmp"
xdo mousemove 0 0   # away from where the box will be
start_game game.log
# The box is the game's viewable top-level window without a class (the game's own
# window has one). xdotool's name search misses it: its title is a UTF-8 property.
find_box() {
  for w in $(xwininfo -display "$display" -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "TIRVAN Kelpen": ().*/\1/p'); do
    xwininfo -display "$display" -id "$w" | grep -q "Map State: IsViewable" && { echo "$w"; return 0; }
  done
  return 1
}
box_seen=""
box_closed() {
  if box=$(find_box); then
    box_seen=yes
    xdo windowfocus --sync "$box" 2>/dev/null
    eval "$(xdo getwindowgeometry --shell "$box" 2>/dev/null)"
    xdo mousemove --window "$box" $((${WIDTH:-2} / 2)) $((${HEIGHT:-2} / 2)) 2>/dev/null
    xdo key --clearmodifiers Return
  fi
  # A second for the box to go and the game to end.
  ends_soon
}
within 60 box_closed || fail "the game did not end after the missing picture"
await_end "the game did not end after the missing picture"
[ "$rc" -ne 0 ] || fail "exit status 0 with a missing picture"
grep -q "Cannot open file Grafik/Haken.bmp." "$work/game.log" || fail "no message"
# SDL draws its box with the X server's fonts (xfonts-base); where it cannot, it must say so.
[ -n "$box_seen" ] || grep -q "the message box cannot be shown" "$work/game.log" ||
  fail "the game ended without showing its error box"

# No display at all (a text console, ssh without forwarding): a message and a
# failure status instead of a game running unseen. An empty runtime folder keeps
# the desktop session of whoever runs the test out of it.
log=nodisplay.log
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
(cd "$work/game" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" \
  SDL_AUDIODRIVER=dummy "$game") >"$work/$log" 2>&1 &
gpid=$!
await_end "the game kept running without a display"
[ "$rc" -ne 0 ] || fail "exit status 0 without a display"
# A machine with a graphics card may try its console (KMS) instead, and fail in its own words.
grep -q "no display to show the game on" "$work/nodisplay.log" || [ -e /dev/dri ] ||
  fail "no message without a display"

echo "ok: played to the quit dialog and out with status 0, SIGTERM ends cleanly, missing picture reported${box_seen:+ in its box}, no display refused"
