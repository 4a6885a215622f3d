#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The program's options and the desktop's own keys, in a virtual display of
# 16:9: --help and --version answer without any display, a wrong option ends
# with status 2, --scale=aspect leaves black bars beside the 4:3 picture,
# --window=800x600 opens a window of that size that Alt+Enter turns into full
# screen and back, F12 saves the screen as a PNG picture, which a notice over
# the picture names for a moment, and --window=16384x16384 (or the settings
# file's window-size) opens a window cut down to the screen, on it, with a
# warning, while the settings file keeps the size asked for; and a window shown
# before the game paints has the window's colour, not black.
#
# Like the other end-to-end test, every step waits for something it can see.
set -u
game=$1
build=$2
helper=$build/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

# Without a display: the answers come before any window is wanted.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --help 2>&1) || fail "--help did not end with status 0"
printf '%s\n' "$out" | grep -q -- '--window' || fail "--help does not list --window: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --version 2>&1) || fail "--version did not end with status 0"
printf '%s\n' "$out" | grep -q '^TIRVAN Kelpen [0-9]' || fail "--version printed: $out"
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --no-such-option >"$work/out" 2>&1
rc=$?
[ "$rc" -eq 2 ] || fail "an unknown option ended with status $rc, not 2"
grep -q -- '--no-such-option' "$work/out" && grep -q -- '--help' "$work/out" || fail "the error does not name the option: $(cat "$work/out")"

"$helper" folder "$work/game" || fail "cannot write the game folder"
start_xvfb 1280x720x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# Full screen with the picture at 4:3: 960 x 720 in the middle, 160 black on each side.
start_game game.log --scale=aspect
await_screen 640 360 336699 "the splash in the middle"
await_screen 80 360 000000 "a black bar on the left"
await_screen 1200 360 000000 "a black bar on the right"
await_screen 150 360 000000 "the bar up to x 160"
await_screen 170 360 FFFFFF "the picture from x 160 on (the buffer's white around the splash)"
await_size 1280x720 "full screen"
stop_game

# A window of the size asked for; Alt+Enter to full screen and back.
start_game game.log --window=800x600
await_size 800x600 "--window=800x600"
# The splash in the middle of the window, wherever the window stands.
centre=$(DISPLAY="$display" xwininfo -name "TIRVAN Kelpen" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
       END {print int(x + w / 2), int(y + h / 2)}')
await_screen ${centre% *} ${centre#* } 336699 "the splash in the middle of the window"
xdo search --sync --name "TIRVAN Kelpen" windowfocus --sync key alt+Return
await_size 1280x720 "Alt+Enter to full screen"
xdo search --sync --name "TIRVAN Kelpen" windowfocus --sync key F11
await_size 800x600 "F11 back to the window"
[ "$(xdo search --name "TIRVAN Kelpen" | wc -l)" -eq 1 ] || fail "more than one window"

# F12: one PNG of the frame, 1024 x 768, showing the splash.
xdo search --sync --name "TIRVAN Kelpen" windowfocus --sync key F12
# The game says so once the file is complete.
saved() { grep -q "screen saved as" "$work/game.log"; }
within 30 saved || fail "F12 saved no picture"
[ "$(ls "$work/pictures" | grep -c '^tirvan-kelpen-.*\.png$')" -eq 1 ] || fail "not one picture in \$XDG_PICTURES_DIR"
picture="$work/pictures/$(ls "$work/pictures")"
"$helper" png "$picture" 1024 768 512 384 336699 >"$work/png.out" ||
  fail "the picture is not the screen: $(cat "$work/png.out")"
running || fail "the game ended"
grep -q "screen saved as $picture" "$work/game.log" || fail "the game did not say where the picture went"
# The notice over the picture: its dark box in the lower left corner, where the
# splash leaves the buffer's white, at (21, 740) of the frame scaled into the window.
notice=$(DISPLAY="$display" xwininfo -name "TIRVAN Kelpen" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
       END {print int(x + 21 * w / 1024), int(y + 740 * h / 768)}')
await_screen ${notice% *} ${notice#* } 2B4A5C "the notice of the picture saved"
await_screen ${notice% *} ${notice#* } FFFFFF "the splash again once the notice has gone"
stop_game

# A window far larger than the screen: cut down to it and onto it, said once.
start_game game.log --window=16384x16384
await_size 1280x720 "--window=16384x16384 on a screen of 1280x720"
corner=$(DISPLAY="$display" xwininfo -name "TIRVAN Kelpen" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
[ "$corner" = "0 0" ] || fail "the cut-down window stands at $corner, not at 0 0"
await_screen 640 360 336699 "the splash in the middle of the cut-down window"
[ "$(grep -c "^tirvan-kelpen: the window 16384x16384 does not fit the display (1280x720); it is 1280x720$" \
  "$work/game.log")" -eq 1 ] || fail "no one warning that the window was cut down"
stop_game
# The same size from the settings file: cut down as well, and as the player
# did not resize the window, the file keeps the size asked for.
settings=$work/config/tirvan-kelpen/settings.ini
mkdir -p "${settings%/*}"
printf 'window = window\nwindow-size = 16384x16384\n' >"$settings"
start_game game.log
await_size 1280x720 "window-size = 16384x16384 on a screen of 1280x720"
grep -q "does not fit the display" "$work/game.log" || fail "no warning for the settings file's window"
stop_game
grep -q "^window-size = 16384x16384$" "$settings" || fail "the settings file now says $(grep window-size "$settings")"

# The window has its own colour from the moment it is shown, never black
# before the game paints. A library preloaded into the game stops it just
# before its window would be shown; the window is shown from outside while
# nothing of the game draws, so the screen shows the window's own background.
stopper=$build/tests/libkelpen_stop_before_map.so
[ -f "$stopper" ] || stopper=$(find "$build" -name 'libkelpen_stop_before_map.so' | head -n1)
[ -f "$stopper" ] || fail "no libkelpen_stop_before_map.so in $build"
log=game.log
(cd "$work/game" && DISPLAY="$display" SDL_AUDIODRIVER=dummy LD_PRELOAD="$stopper" exec "$game" --window=800x600) \
  >"$work/$log" 2>&1 &
gpid=$!
held() { [ "$(awk '{print $3}' "/proc/$gpid/stat" 2>/dev/null)" = T ]; }
within "$patience" held || fail "the game was not held before its window was shown"
wid=$(xdo search --name "TIRVAN Kelpen" 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no window when the game was held"
DISPLAY="$display" xwininfo -id "$wid" | grep -q "Map State: IsUnMapped" || fail "the window was shown before the hold"
xdo windowmap --sync "$wid"
centre=$(DISPLAY="$display" xwininfo -id "$wid" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
       END {print int(x + w / 2), int(y + h / 2)}')
screen_shows ${centre% *} ${centre#* } F0F0F0
caught=${seen:-unreadable}
kill -CONT "$gpid"
[ "$caught" = F0F0F0 ] || fail "the window shown before the game painted is $caught, not its colour F0F0F0"
await_screen ${centre% *} ${centre#* } 336699 "the splash after the window's colour"
stop_game
echo "ok: options, scaling, window modes, the screen picture, a window larger than the screen"
