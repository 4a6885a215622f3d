#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Records a session played with real key presses (--record), then plays it
# again: checked without a window (--verify), in the window (--replay, whose
# screens must come in the recorded order while the player's keys do nothing),
# timed (--timedemo), and stopped with Escape. A damaged, cut or foreign replay
# is refused with status 1 and a message, never a signal.
#
# Every step waits for something it can see (a pixel, the end of the process),
# never for a fixed time.
set -u
game=$1
build=$2
helper=$build/kelpen_e2e_helper
. "$(dirname "$0")/xvfb_session.sh"

# A replay played in the window takes the recorded player's own time.
patience=60
# Runs the game without a display; sets rc and out.
run_plain() {
  out=$(cd "$work/game" && env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" "$@" 2>&1)
  rc=$?
}

"$helper" folder "$work/game" || fail "cannot write the game folder"
start_xvfb 1024x768x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# The screens' own pixels (the small game folder's flat colours): the splash and
# the language screen's flag in the middle, the menu board, and the player's
# angler in a match.
splash="512 384 336699"
language="512 384 102031"
menu="380 400 D0A060"
angler="120 260 605040"

start_game record.log --record="$work/session.replay"
# Each screen stays until the recording has passed a checkpoint (the recorder
# writes one every 100 frame ticks, 6 s): played again, each lasts seconds,
# long enough to be seen however busy the machine is.
checkpoint() { grep -q "^c $1 " "$work/session.replay"; }
await_picture $splash "the splash"
within 60 checkpoint 100 || fail "no checkpoint after tick 100 in the replay being recorded"
xdo key Return
await_picture $language "the language screen"
within 60 checkpoint 200 || fail "no checkpoint after tick 200 in the replay being recorded"
xdo key Return
await_picture $menu "the main menu"
within 60 checkpoint 300 || fail "no checkpoint after tick 300 in the replay being recorded"
# Enter leads from the menu to the rules and from the rules to a match; in a
# match it does nothing more.
to_match() {
  shows $angler && return 0
  xdo key Return
  return 1
}
within 30 to_match || fail "no match (pixel ${angler% *} is $seen)"
# The arrows held for a checkpoint or two, then a few letters typed.
xdo keydown Down
xdo keydown Left
within 60 checkpoint 500 || fail "no checkpoint after tick 500 in the replay being recorded"
xdo keyup Down
xdo keyup Left
xdo key K O W
# Out of the match and out of the game, as a player leaves.
xdo keydown Escape
await_picture 380 150 D0A060 "the leave dialog"
xdo keyup Escape
# During a match the dialog reads the keys held at its ticks: Left until the
# confirming answer is highlighted, then Enter until the menu's grey shows where
# the dialog's board stood.
xdo keydown Left
await_picture 388 256 512D17 "the confirming answer"
xdo keyup Left
xdo keydown Return
await_picture 380 150 808080 "the main menu after the match"
xdo keyup Return
xdo keydown Escape
await_picture 380 150 D0A060 "the quit dialog"
xdo keyup Escape
xdo key Left
xdo key Return
await_end "the recorded game did not quit"
[ "$rc" -eq 0 ] || fail "exit status $rc while recording"
tail -n1 "$work/session.replay" | grep -q "^end [0-9]* [0-9a-f]\{16\}$" ||
  { tail -n5 "$work/session.replay"; fail "the replay has no end line"; }
grep -q "^t [0-9]* k=09" "$work/session.replay" || fail "the held arrows are not in the replay"
grep -q "^c 500 [0-9a-f]*$" "$work/session.replay" || fail "the replay has no checkpoints"
grep -q "^d 75$" "$work/session.replay" || fail "the key-down events are not in the replay"
bytes=$(wc -c <"$work/session.replay")

# Checked without a window: the same checksum at every checkpoint and at the end.
run_plain --replay="$work/session.replay" --verify
[ "$rc" -eq 0 ] || { echo "$out"; fail "--verify: status $rc"; }
echo "$out" | grep -q "the same as the recording at every checkpoint and at its end" || { echo "$out"; fail "--verify"; }
ticks=$(echo "$out" | sed -n 's/^replay: \([0-9]*\) of .*/\1/p')

# In the window: the screens come again in their order, whatever keys the
# player holds (Up and Right would move the menu's cursor and the hook), and the
# replay quits the game as the player did, then tells how it went.
start_game replay.log --replay="$work/session.replay"
await_picture $splash "the splash of the replay"
xdo keydown Up
xdo keydown Right
await_picture $language "the language screen of the replay"
await_picture $menu "the main menu of the replay"
await_picture $angler "the match of the replay"
xdo keyup Up
xdo keyup Right
await_end "the replay did not end"
[ "$rc" -eq 0 ] || fail "--replay: status $rc"
grep -q "the same as the recording at every checkpoint and at its end" "$work/replay.log" ||
  fail "the replay in the window came out otherwise"

# Timed: as fast as it goes, with the figures.
start_game timedemo.log --replay="$work/session.replay" --timedemo
await_end "the timedemo did not end"
[ "$rc" -eq 0 ] || fail "--timedemo: status $rc"
grep -q "^timedemo: $ticks frame ticks, [0-9]* frames drawn in [0-9.]* s: [0-9.]* ms per frame (median)" \
  "$work/timedemo.log" || fail "no timedemo figures"
# Xvfb has no graphics device: its OpenGL is drawn by the processor, so the
# game draws with SDL's software renderer unless told otherwise.
grep -q "^timedemo: drawn by the software renderer$" "$work/timedemo.log" ||
  fail "not drawn by the software renderer under Xvfb: $(grep 'drawn by' "$work/timedemo.log")"

# Escape ends a replay in the window.
start_game escape.log --replay="$work/session.replay"
await_picture $splash "the splash of the replay"
xdo key Escape
await_end "Escape did not end the replay"
[ "$rc" -eq 0 ] || fail "status $rc after Escape"
grep -q "stopped with Escape" "$work/escape.log" || fail "no word of Escape"

# Files that cannot be played: status 1 (not a signal) and a message naming the fault.
head -c $((bytes / 2)) "$work/session.replay" >"$work/cut.replay"
run_plain --replay="$work/cut.replay" --verify
[ "$rc" -eq 0 ] || { echo "$out"; fail "a cut replay: status $rc"; }
echo "$out" | grep -q "was cut short" || { echo "$out"; fail "a cut replay is not reported"; }
sed 's/^version .*/version 0.0.1-elsewhere/' "$work/session.replay" >"$work/foreign.replay"
sed 's/^seed \([0-9]*\)$/seed 1\1/' "$work/session.replay" >"$work/changed.replay"
printf 'tirvan-kelpen-replay 1\nversion x\n\001\002\377 junk\n' >"$work/damaged.replay"
for case in "foreign:recorded by version 0.0.1-elsewhere" "damaged:is damaged: line 3" \
  "changed:DIFFERS from the recording: first at tick 100" "missing:cannot be read"; do
  name=${case%%:*}
  run_plain --replay="$work/$name.replay" --verify
  [ "$rc" -eq 1 ] || { echo "$out"; fail "$name replay: status $rc, not 1"; }
  echo "$out" | grep -q "${case#*:}" || { echo "$out"; fail "$name replay: no message"; }
done
run_plain --record="$work/session.replay"
[ "$rc" -eq 1 ] && echo "$out" | grep -q "exists already" || { echo "$out"; fail "--record over a file: status $rc"; }

echo "ok: recorded $ticks ticks in $bytes bytes; verified, replayed in the window, timed, stopped with Escape; bad replays refused"
