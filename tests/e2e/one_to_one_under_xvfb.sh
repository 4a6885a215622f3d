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
helper=$build/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

"$helper" folder "$work/game" || fail "cannot write the game folder"
start_xvfb 1024x768x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
start_game game.log --renderer=software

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
running || fail "the game ended"
echo "ok: at 1:1 the screen is the frame, whole and changed in part"
