#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The Windows zip as a player gets it, under Wine in a virtual display:
#   tests/windows/play_under_wine.sh ZIP HELPER
# ZIP is TIRVAN-Kelpen-VERSION-win64.zip; HELPER is the desktop build's
# kelpen_e2e_helper, which reads pixels out of screenshots and PNG files.
#
# In a fresh Wine prefix (with a home folder of its own, so that nothing of the
# machine's user is touched), the zip is unpacked into a folder whose name holds
# non-ASCII letters and an emoji. The program, started by its Windows path from
# elsewhere, must find its game folder beside it and show the splash; Enter
# leads through the language screen, the main menu (where F1 opens and Escape
# closes the options screen) and the rules into a match,
# whose lake and two anglers are drawn; F12 saves a picture into the prefix's
# Pictures folder; Escape and the confirming answer leave the match and then
# the game, with status 0. --version answers on the standard output, and --help
# in a terminal (a Windows console under Wine) shows the non-ASCII folder's name
# as it is; a stored
# replay timed with --timedemo is drawn by SDL's software renderer, which the
# game chooses by itself on this machine without a graphics device; a damaged
# picture brings up the message box, which names the file the Windows way, and
# confirming it ends the game with status 1; and a game folder without its
# typeface still shows every text, in the program's own copy of it.
#
# Every step waits for something it can see (a pixel of the screen, a file, a
# window, the end of the process), never for a fixed time. The times from
# starting Wine to the first frame are printed.
set -u
zip=$1
helper=$2
# Wine makes the folder's Windows name out of its UTF-8 bytes through the
# locale: with none set (a build machine's bare shell) it cannot start the
# program in the non-ASCII folder below (c0000135). C.UTF-8 is on every Debian system,
# and the same locale for everyone keeps the language Wine reports the same.
if locale -a 2>/dev/null | grep -qiE '^c\.utf-?8$'; then
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset LANGUAGE
fi
. "$(dirname "$0")/../e2e/xvfb_session.sh"
# The program runs under wine, not start_game: fail shows its output from here.
log=game.log
[ -f "$zip" ] || fail "no zip at $zip"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$work/home"
# Wine's own error dialogs (a crash) would wait for a person: they go to the log.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe="
mkdir -p "$HOME"
start_xvfb 1024x768x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY="$display"
# A new prefix takes a while; wineserver -w waits until it is set up and idle.
wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot failed"; }
wineserver -w

folder_unix="$WINEPREFIX/drive_c/Spiele/Käpt'n 🐟"
mkdir -p "$folder_unix"
unzip -q "$zip" -d "$folder_unix" || fail "cannot unzip $zip"
top=$(basename "$zip" .zip)
game_unix="$folder_unix/$top"
program="C:\\Spiele\\Käpt'n 🐟\\$top\\tirvan-kelpen.exe"
[ -f "$game_unix/tirvan-kelpen.exe" ] || fail "the zip holds no $top/tirvan-kelpen.exe"

# --version: the answer on the standard output of whoever started the program.
version=$(cd / && wine "$program" --version 2>"$work/version.log") || fail "--version failed: $(cat "$work/version.log")"
case "$version" in "TIRVAN Kelpen "[0-9]*) ;; *) fail "--version answered '$version'" ;; esac

# In a terminal, which Wine makes the program's console, the usage line names
# the program's own folder in the console's characters ("Käpt'n"), not as its
# UTF-8 bytes taken one by one ("KÃ¤pt'n"). script gives the terminal.
usage=$(cd / && KELPEN_PROGRAM=$program script -qc 'wine "$KELPEN_PROGRAM" --help' /dev/null </dev/null |
  sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r' | grep '^Usage:')
case "$usage" in *"Käpt'n"*) ;; *) fail "the console shows the usage line as: $usage" ;; esac

# Started from / (not the game's folder): the game folder is found beside the program.
start_in_wine() {
  (cd / && SDL_AUDIODRIVER=dummy exec wine "$program") >"$work/game.log" 2>&1 &
  gpid=$!
  started=$(date +%s%N)
}
# Wine starts slowly, the more so in a fresh prefix.
patience=60
# Holds a key down until the screen shows a pixel (the game looks at some keys
# once a tick, as held keys).
hold_until() {
  xdo keydown "$1"
  within 30 shows "$2" "$3" "$4" || { xdo keyup "$1"; fail "$5 not shown with $1 held (pixel $2,$3 is $seen)"; }
  xdo keyup "$1"
}
# The colour of a pixel of the last screenshot as three numbers.
rgb() {
  hex=$("$helper" pixel "$work/shot.xwd" "$1" "$2")
  printf '%d %d %d' "0x$(echo "$hex" | cut -c1-2)" "0x$(echo "$hex" | cut -c3-4)" "0x$(echo "$hex" | cut -c5-6)"
}

start_in_wine
await_picture 655 525 CD422D "the splash"
echo "the splash on screen $((($(date +%s%N) - started) / 1000000)) ms after starting Wine (a fresh prefix)"
xdo key Return
await_picture 512 40 808080 "the language screen"
xdo key Return
await_picture 512 40 796799 "the main menu"
# F1 opens the options screen over the menu (its board's wood), Escape closes it.
xdo key F1
await_picture 180 180 F1D095 "the options screen"
xdo key Escape
await_picture 180 180 D38583 "the main menu again after the options screen"
xdo key Return
await_picture 300 600 B98C5E "the rules"
xdo key Return
await_picture 250 35 F4E3BA "a match's score board"

# The lake: water in most of nine places, whatever fish swim there. The
# player's green hat on the left bank, the computer's straw hat on the right.
water=0
for x in 300 512 720; do
  for y in 420 560 700; do
    set -- $(rgb "$x" "$y")
    [ "$3" -gt $(($1 + 40)) ] && [ "$3" -gt 90 ] && [ "$2" -gt "$1" ] && water=$((water + 1))
  done
done
[ "$water" -ge 6 ] || fail "only $water of 9 places of the lake show water"
set -- $(rgb 130 185)
[ "$2" -gt $(($1 + 30)) ] && [ "$2" -gt $(($3 + 30)) ] || fail "no green hat at 130,185 ($*)"
set -- $(rgb 945 195)
[ "$1" -gt 180 ] && [ "$2" -gt 140 ] && [ "$3" -lt 140 ] || fail "no straw hat at 945,195 ($*)"

# F12: a PNG of the frame in the user's Pictures folder of the prefix (which
# Wine may link to the home folder; the path through the prefix is the one that
# counts).
pictures="$WINEPREFIX/drive_c/users/$(id -un)/Pictures"
saved() { ls "$pictures"/tirvan-kelpen-*.png >/dev/null 2>&1; }
xdo key F12
within 30 saved || fail "F12 saved no picture into $pictures"
picture=$(ls "$pictures"/tirvan-kelpen-*.png | head -n1)
"$helper" png "$picture" 1024 768 250 35 F4E3BA >/dev/null || fail "the picture $picture is not the match's frame"
grep -q "screen saved as C:.*Pictures" "$work/game.log" || fail "the game did not say where the picture went"

# Out of the match and out of the game: Escape asks, the confirming answer
# leaves. Left highlights it (its box turns the boards' dark brown), Enter takes
# it. During a match the keys are looked at as held ones, once a tick, so each
# is held until the screen shows that the game saw it.
hold_until Escape 400 160 F1D095 "the leave dialog"
hold_until Left 387 253 512D17 "the confirming answer"
hold_until Return 512 40 796799 "the main menu after the match"
hold_until Escape 400 160 F1D095 "the quit dialog"
hold_until Left 387 253 512D17 "the confirming answer"
xdo keydown Return
await_end "the game did not quit"
xdo keyup Return
[ "$rc" -eq 0 ] || fail "exit status $rc after quitting"

# The language screen starts on the language of Windows' menus, which Wine
# takes from the locale variables. Wine reads paths in the locale's character
# set, and a locale this machine lacks leaves it ASCII: this start is from a
# second copy in a plain folder.
mkdir -p "$WINEPREFIX/drive_c/Games"
unzip -q "$zip" -d "$WINEPREFIX/drive_c/Games" || fail "cannot unzip $zip again"
(cd / && LC_ALL=fr_FR.UTF-8 SDL_AUDIODRIVER=dummy exec wine "C:\\Games\\$top\\tirvan-kelpen.exe") >"$work/game.log" 2>&1 &
gpid=$!
await_picture 655 525 CD422D "the splash in French Windows"
xdo key Return
# The white frame around the French flag.
await_picture 670 95 FFFFFF "the French flag chosen on the language screen"
xdo key Return
await_picture 512 40 796799 "the main menu in French"
hold_until Escape 400 160 F1D095 "the quit dialog in French"
hold_until Left 387 253 512D17 "the confirming answer"
xdo keydown Return
await_end "the game did not quit in French"
xdo keyup Return
[ "$rc" -eq 0 ] || fail "exit status $rc after quitting in French"

# The renderer. Xvfb has no graphics device, and Wine draws Direct3D through
# Mesa's OpenGL on the processor: the game must take SDL's software renderer
# by itself. A stored replay is timed with the game's own choice and with the
# software renderer asked for by name, and both figures are printed.
cp "$(dirname "$0")/../replays/computer-wins.replay" "$WINEPREFIX/drive_c/timed.replay" || fail "no stored replay"
median_ms() { sed -n 's/^timedemo: .*: \([0-9.]*\) ms per frame (median).*/\1/p' "$work/timedemo.log"; }
timedemo() {
  (cd / && SDL_AUDIODRIVER=dummy exec wine "$program" --replay='C:\timed.replay' --timedemo "$@") \
    >"$work/timedemo.log" 2>&1 &
  gpid=$!
  await_end "the timedemo $* did not end"
  [ "$rc" -eq 0 ] || fail "--timedemo $*: status $rc: $(cat "$work/timedemo.log")"
  [ -n "$(median_ms)" ] || fail "no timedemo figures $*: $(cat "$work/timedemo.log")"
}
timedemo
own=$(median_ms)
grep -q "^timedemo: drawn by the software renderer.\?$" "$work/timedemo.log" ||
  fail "the game's own renderer under Wine without a graphics device: $(grep 'drawn by' "$work/timedemo.log")"
timedemo --renderer=software
software=$(median_ms)
echo "timedemo under Wine: the game's own choice of renderer $own ms per frame (median), --renderer=software $software ms"

# A damaged picture: the message box (its text also on standard error), and
# status 1 once it is confirmed. The box is the viewable top-level window named
# after the game that is not the game's own (which shows no frame yet).
printf 'BMnot a picture' >"$game_unix/data/Grafik/Haken.bmp"
start_in_wine
find_box() {
  for w in $(xdo search --onlyvisible --name "^TIRVAN Kelpen\$" 2>/dev/null); do
    eval "$(xdo getwindowgeometry --shell "$w" 2>/dev/null)"
    # The game's window covers the screen; the box is far smaller.
    [ "${WIDTH:-1024}" -lt 1000 ] && { echo "$w"; return 0; }
  done
  return 1
}
box_closed() {
  if box=$(find_box); then
    box_seen=yes
    xdo windowactivate --sync "$box" 2>/dev/null || xdo windowfocus --sync "$box" 2>/dev/null
    xdo key --window "$box" Return 2>/dev/null || xdo key Return
  fi
  ends_soon
}
box_seen=""
within 60 box_closed || fail "the game did not end after the damaged picture"
await_end "the game did not end after the damaged picture"
[ -n "$box_seen" ] || fail "the game ended without showing its message box"
[ "$rc" -eq 1 ] || fail "exit status $rc after the damaged picture, not 1"
grep -q "Bitmap image is not valid" "$work/game.log" || fail "not the damaged picture's message"
grep -qF 'Grafik\Haken.bmp' "$work/game.log" || fail "the box does not name Grafik\\Haken.bmp: $(cat "$work/game.log")"

# A game folder without AnuDaw.ttf, on a Windows whose fonts folder holds none of
# the faces the game would take instead (Wine's): the program's own copy of the
# typeface draws the texts, and the game says so once. Between the nails of
# each board of the main menu a blank board has no dark pixel, and its word
# well over a hundred.
mkdir -p "$WINEPREFIX/drive_c/NoFace"
unzip -q "$zip" -d "$WINEPREFIX/drive_c/NoFace" || fail "cannot unzip $zip a third time"
rm "$WINEPREFIX/drive_c/NoFace/$top/data/AnuDaw.ttf" || fail "the zip holds no data/AnuDaw.ttf"
(cd / && SDL_AUDIODRIVER=dummy exec wine "C:\\NoFace\\$top\\tirvan-kelpen.exe") >"$work/game.log" 2>&1 &
gpid=$!
await_picture 655 525 CD422D "the splash without the typeface"
xdo key Return
await_picture 512 40 808080 "the language screen without the typeface"
xdo key Return
await_picture 512 40 796799 "the main menu without the typeface"
words_on_boards() {
  xwd -root -silent -display "$display" >"$work/shot.xwd" 2>/dev/null || return 1
  for board in 0 1 2 3; do
    top_y=$((360 + 95 * board))
    seen=$("$helper" dark "$work/shot.xwd" 420 "$top_y" 610 $((top_y + 30))) || return 1
    [ "$seen" -ge 60 ] || return 1
  done
}
within "$patience" words_on_boards ||
  fail "no words on the main menu's boards without the typeface (board $board: ${seen:-no} dark pixels)"
hold_until Escape 400 160 F1D095 "the quit dialog without the typeface"
hold_until Left 387 253 512D17 "the confirming answer"
xdo keydown Return
await_end "the game did not quit without the typeface"
xdo keyup Return
[ "$rc" -eq 0 ] || fail "exit status $rc after quitting without the typeface"
said=$(grep -cF "TIRVAN Kelpen: no typeface could be opened (AnuDaw.ttf in the game folder, or a face of the system); \
the texts are drawn in the program's own copy of AnuDaw" "$work/game.log")
[ "$said" -eq 1 ] || fail "the game said $said times, not once, that it draws in its own copy of the typeface"

echo "the Windows program passed under Wine"
