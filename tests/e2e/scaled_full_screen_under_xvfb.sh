#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The game full screen on a 1920 x 1080 screen with SDL's software renderer:
# the frame is scaled onto the window's surface by the game's own scaler, whole
# when the window is drawn whole and only where a changed box reaches at each
# tick. Whatever it scaled, the screen must equal the frame that F12 saves,
# scaled whole by the same scaler, pixel for pixel: whole screens, a screen
# changed in part (the menu's highlight moved), the screen after full screen
# was left and taken again (F11 twice), and with black bars (--scale=aspect).
#
# Like the other end-to-end tests, every step waits for something it can see.
set -u
game=$1
build=$2
helper=$build/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

"$helper" folder "$work/game" || fail "cannot write the game folder"
start_xvfb 1920x1080x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# Each run starts its log, and so its count of saved frames, afresh.
start_scaled_game() {
  saves=0
  start_game game.log --renderer=software "$@"
}
scale_mode=stretch

# Stretched over the whole screen, the game's (512, 384) is the screen's (960, 540),
# and its (380, 400) the screen's (712, 562).
start_scaled_game
await_screen 960 540 336699 "the splash"
await_frame "the splash"
xdo key Return
await_screen 960 540 102031 "the language screen"
await_frame "the language screen"
xdo key Return
await_screen 712 562 D0A060 "the main menu"
await_frame "the main menu"
menu=$picture
# Down moves the highlight: only the boxes of two entries change.
xdo key Down
changed() { screen_is_frame && ! cmp -s "$menu" "$picture"; }
within 30 changed || fail "the menu with its highlight moved: the screen is not the frame scaled ($seen)"
# Out of full screen into a window of the frame's size (1:1), and back: the
# window is drawn whole again, scaled, at the screen's size.
xdo search --sync --name "TIRVAN Kelpen" windowfocus --sync key F11
await_size 1024x768 "F11 out of full screen"
xdo search --sync --name "TIRVAN Kelpen" windowfocus --sync key F11
await_size 1920x1080 "F11 back to full screen"
await_frame "full screen taken again"
running || fail "the game ended"
stop_game

# With the 4:3 frame as large as fits: bars of 240 pixels left and right, the
# game's (512, 384) at the screen's (960, 540).
scale_mode=aspect
start_scaled_game --scale=aspect
await_screen 960 540 336699 "the splash with bars"
await_screen 100 540 000000 "the bar left of the splash"
await_frame "the splash with bars"
xdo key Return
await_screen 960 540 102031 "the language screen with bars"
xdo key Return
await_screen 774 562 D0A060 "the main menu with bars"
await_frame "the main menu with bars"
menu=$picture
xdo key Down
within 30 changed || fail "the menu with bars, its highlight moved: the screen is not the frame scaled ($seen)"
running || fail "the game ended"
echo "ok: scaled full screen, the screen is the frame scaled whole, after whole and partial frames"
