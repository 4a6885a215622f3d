#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The settings that stay, with the real game folder: Alt+Enter to a window, out,
# and the next start is a window; the mute key silences the music that the
# sound device receives (SDL's disk driver writes it to a file), and the next
# start is silent too; a read-only settings file is read and never replaced,
# and the player is told; --no-settings leaves no file; a settings folder that
# cannot be made gives a warning, and the game plays on; the options screen
# (F1) turns full screen into a window with Enter and the music off with a
# click, and both are kept.
#
# Every step waits for something it can see (a window's size, the sound written,
# the end of the process), never for a fixed time.
set -u
game=$1
data=$2
helper=$3/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

# Starts the game with its settings under the folder $1; its sound goes to
# $work/sound.raw, its output to $work/game.log.
start_with_settings() {
  config=$1
  shift
  rm -f "$work/sound.raw"
  log=game.log
  (cd "$work" && DISPLAY="$display" XDG_CONFIG_HOME="$config" SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/sound.raw" exec "$game" --data="$data" "$@") >"$work/$log" 2>&1 &
  gpid=$!
}
# Asks the game to end, as the desktop does, and waits for its status 0.
quit_game() {
  kill -TERM "$gpid"
  await_end "the game did not end"
  [ "$rc" -eq 0 ] || fail "exit status $rc"
}
# Alt+Enter until the game is in a window: a press before its first frame is
# on the screen may be overtaken by its going full screen then.
to_window() {
  window_size 1024x768 && return 0
  xdo key alt+Return
  n=10
  while [ "$n" -gt 0 ]; do
    window_size 1024x768 && return 0
    sleep 0.1
    n=$((n - 1))
  done
  return 1
}
await_window() { within 60 to_window || fail "$1: the window is ${size:-not there}, not 1024x768"; }
# The last 64 kB of sound written are silent (or not), once there are that many.
bytes() { stat -c %s "$work/sound.raw" 2>/dev/null || echo 0; }
silent() { [ "$(bytes)" -ge 65536 ] && [ "$(tail -c 65536 "$work/sound.raw" | tr -d '\000' | wc -c)" -eq 0 ]; }
sounding() { [ "$(bytes)" -ge 65536 ] && [ "$(tail -c 65536 "$work/sound.raw" | tr -d '\000' | wc -c)" -gt 0 ]; }
# More sound written since the mark: the device goes on.
mark() { marked=$(bytes); }
grown() { [ "$(bytes)" -ge $((marked + 262144)) ]; }

start_xvfb 1280x800x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
settings=$work/config/tirvan-kelpen/settings.ini

# Full screen by default; Alt+Enter to a window; the music plays, then 0 mutes it.
start_with_settings "$work/config"
await_size 1280x800 "full screen"
await_window "a window after Alt+Enter"
within 60 sounding || fail "no music reaches the sound device"
xdo key 0
within 30 silent || fail "the mute key did not silence the music"
quit_game
grep -q "^window = window$" "$settings" || { cat "$settings"; fail "the window is not kept"; }
grep -q "^mute = yes$" "$settings" || { cat "$settings"; fail "the mute is not kept"; }

# The next start: a window, and silent from the start.
start_with_settings "$work/config"
await_size 1024x768 "the next start"
mark
within 60 grown || fail "the sound device stopped"
silent || fail "the music plays after a restart in which it was muted"
# + switches it on again, a step louder.
xdo key plus
within 30 sounding || fail "+ did not switch the music on"
quit_game
grep -q "^mute = no$" "$settings" || { cat "$settings"; fail "the music's return is not kept"; }
grep -q "^music-volume = 100$" "$settings" || { cat "$settings"; fail "the volume is not kept"; }

# A settings file the player made read-only: read as usual (a window), never
# replaced, and the first change it cannot keep is told once, on standard error
# and over the picture.
chmod a-w "$settings"
cp -p "$settings" "$work/locked.ini"
start_with_settings "$work/config"
await_size 1024x768 "the start with a read-only settings file"
told() { grep -q "tirvan-kelpen: the settings file .* is read-only; the change is not kept" "$work/game.log"; }
# A press before the game reads keys is lost: minus until it tells.
minus_until_told() {
  xdo key minus
  n=10
  while [ "$n" -gt 0 ]; do
    told && return 0
    sleep 0.1
    n=$((n - 1))
  done
  return 1
}
within "$patience" minus_until_told || fail "no word that the read-only settings file keeps no change"
# The notice's box at (200, 747) of the frame: in its lower margin, beyond the
# right end of any volume notice and within the settings' notice in every language.
notice=$(DISPLAY="$display" xwininfo -name "TIRVAN Kelpen" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x + 200, y + 747}')
await_screen ${notice% *} ${notice#* } 2B4A5C "the notice that the settings are not kept"
xdo key minus
quit_game
[ "$(grep -c "is read-only" "$work/game.log")" -eq 1 ] || fail "not told once: $(grep "read-only" "$work/game.log")"
cmp -s "$settings" "$work/locked.ini" || { cat "$settings"; fail "the read-only settings file was changed"; }
[ "$(stat -c %a "$settings")" = "$(stat -c %a "$work/locked.ini")" ] || fail "the settings file's mode changed"
[ ! -e "$settings.part" ] || fail "a temporary file was left"
chmod u+w "$settings"

# --no-settings: no file read (full screen again) and none written.
start_with_settings "$work/other" --no-settings
await_size 1280x800 "full screen without settings"
await_window "a window without settings"
xdo key minus
quit_game
[ ! -e "$work/other" ] || fail "--no-settings wrote $(find "$work/other")"

# A file where the settings' folder should be: a warning, and the game plays on.
: >"$work/blocked"
start_with_settings "$work/blocked"
await_size 1280x800 "full screen with a blocked settings folder"
# The game tries to keep the volume as soon as it changes, and warns then;
# a press before it reads keys is lost, so minus is pressed until it warns.
warned() { grep -q "tirvan-kelpen: .*settings" "$work/game.log"; }
minus_until_warned() {
  xdo key minus
  n=10
  while [ "$n" -gt 0 ]; do
    warned && return 0
    sleep 0.1
    n=$((n - 1))
  done
  return 1
}
within "$patience" minus_until_warned || fail "no warning about the settings"
quit_game
[ ! -s "$work/blocked" ] || fail "the blocking file was written"

# The options screen: F1 opens it over the game; Enter on its first line puts
# the game in a window, a click on its music line silences the music, Escape
# closes it. Both are kept, and the next start is a silent window. The picture
# is stretched over the 1280 x 800 screen until it is in its window, 1:1.
options=$work/opts/tirvan-kelpen/settings.ini
mkdir -p "$(dirname "$options")"
printf 'window-size = 1024x768\n' >"$options"
start_with_settings "$work/opts"
await_size 1280x800 "full screen before the options screen"
await_screen 819 547 CD422D "the splash, stretched"
within 60 sounding || fail "no music before the options screen"
xdo key F1
await_screen 225 187 F1D095 "the options screen's board"
xdo key Return
await_size 1024x768 "a window chosen on the options screen"
# A point of the frame on the screen, now that the frame is 1:1 in its window.
on_screen() {
  DISPLAY="$display" xwininfo -name "TIRVAN Kelpen" |
    awk -v fx="$1" -v fy="$2" '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x + fx, y + fy}'
}
# The music's line, the fourth: (300, 368) of the frame.
click=$(on_screen 300 368)
xdo mousemove --sync ${click% *} ${click#* } click 1
within 30 silent || fail "a click on the options screen's music line did not silence the music"
xdo key Escape
splash=$(on_screen 655 525)
await_screen ${splash% *} ${splash#* } CD422D "the splash again once the options screen is closed"
quit_game
grep -q "^window = window$" "$options" || { cat "$options"; fail "the window chosen on the options screen is not kept"; }
grep -q "^mute = yes$" "$options" || { cat "$options"; fail "the music switched off on the options screen is not kept"; }
start_with_settings "$work/opts"
await_size 1024x768 "the start after the options screen"
mark
within 60 grown || fail "the sound device stopped"
silent || fail "the music plays after it was switched off on the options screen"
quit_game

echo "ok: a window and the mute kept for the next start, + switches the music on, a read-only file is kept and told of, --no-settings writes nothing, a blocked folder warns, the options screen changes and keeps the window and the music"
