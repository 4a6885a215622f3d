#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The game on a screen of its own frame's size (1024 x 768) with SDL's software
# renderer: the frame is not scaled, so the game copies only what changed
# straight onto the window. Whatever it copied, the screen must show the frame
# pixel for pixel: each screen is compared with the frame that F12 saves, whole
# screens (splash, language screen, main menu) and one changed in part (the
# menu's highlight moved).
#
# Like the other end-to-end tests, every step waits for something it can see.
set -u
game=$1
build=$2
. "$(dirname "$0")/xvfb_session.sh"
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && cat "$work/game.log"; exit 1; }

"$build/kelpen_e2e_helper" folder "$work/game" || fail "cannot write the game folder"
start_xvfb 1024x768x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
(cd "$work/game" && DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$work/pictures" \
  exec "$game" --renderer=software) >"$work/game.log" 2>&1 &
gpid=$!

seen=""
screen_shows() {
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  seen=$("$build/kelpen_e2e_helper" screenpixel "$work/shot.xwd" "$1" "$2" "$3")
}
await_screen() { within 30 screen_shows "$1" "$2" "$3" || fail "$4 (pixel $1,$2 is ${seen:-unreadable}, not $3)"; }

# F12 saves the frame; once the game has said where, the screen is taken and
# compared with it. A frame that changed in between is simply taken again.
# (This runs inside `within`, so it waits with a counter of its own.)
saves=0
picture=""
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
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  seen=$("$build/kelpen_e2e_helper" samescreen "$work/shot.xwd" "$picture")
}
await_frame() { within 30 screen_is_frame || fail "$1: the screen is not the frame ($seen)"; }

await_screen 512 384 336699 "the splash"
await_frame "the splash"
xdo key Return
await_screen 512 384 102031 "the language screen"
await_frame "the language screen"
xdo key Return
await_screen 380 400 D0A060 "the main menu"
await_frame "the main menu"
menu=$picture
# Down moves the highlight: only the boxes of two entries change.
xdo key Down
changed() { screen_is_frame && ! cmp -s "$menu" "$picture"; }
within 30 changed || fail "the menu with its highlight moved: the screen is not the frame ($seen)"
kill -0 "$gpid" 2>/dev/null || fail "the game ended"
echo "ok: at 1:1 the screen is the frame, whole and changed in part"
