#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# A signal ends the game while its error box is open: a damaged picture stops
# start-up with a box that names the picture, and SIGTERM then ends the program
# at once, with the status of that signal, instead of waiting for OK.
#
# Every step waits for something it can see (the box's window, the end of the
# process), never for a fixed time.
set -u
game=$1
build=$2
helper=$build/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

"$helper" folder "$work/game" || fail "cannot write the game folder"
printf 'BM this is no bitmap' >"$work/game/Grafik/Brett.bmp"
start_xvfb 1024x768x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# The box is the game's viewable top-level window without a class (the game's own
# window has one, and is not shown before start-up ends).
find_box() {
  for w in $(xwininfo -display "$display" -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "TIRVAN Kelpen": ().*/\1/p'); do
    xwininfo -display "$display" -id "$w" | grep -q "Map State: IsViewable" && { echo "$w"; return 0; }
  done
  return 1
}
box_open() { find_box >/dev/null; }

start_game game.log
within "$patience" box_open || fail "no error box for the damaged picture"
grep -q "Bitmap image is not valid\." "$work/game.log" || fail "not the damaged picture's message"
grep -q "^The picture: Grafik/Brett\.bmp$" "$work/game.log" || fail "the message does not name the picture"
kill -TERM "$gpid"
# Generous: a signal should end it within about a second.
within 10 ended || fail "SIGTERM did not end the game while its error box was open"
wait "$gpid"
rc=$?
gpid=""
[ "$rc" -eq 143 ] || fail "exit status $rc after SIGTERM, not 143 (ended by the signal)"

echo "ok: the damaged picture named in its box, and SIGTERM ends the game while the box is open"
