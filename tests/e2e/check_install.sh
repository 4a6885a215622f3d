#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Installs into a scratch root and checks what a package would hold, and that
# the installed program finds its game folder from anywhere: beside itself, or
# where $TIRVAN_KELPEN_DATA says. Runs without a display: the program then
# ends with status 1 after looking for its folder, and says which of the two
# it missed.
set -eu
build=$1
. "$(dirname "$0")/xvfb_session.sh"
root=$work/root
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
desktop=share/applications/org.example.tirvan_kelpen.TirvanKelpen.desktop
for f in bin/tirvan-kelpen "$desktop" share/metainfo/org.example.tirvan_kelpen.TirvanKelpen.metainfo.xml \
         share/icons/hicolor/scalable/apps/tirvan-kelpen.svg share/icons/hicolor/48x48/apps/tirvan-kelpen.png \
         share/man/man6/tirvan-kelpen.6 share/doc/tirvan-kelpen/LICENSE share/tirvan-kelpen/sprachen.dat \
         share/tirvan-kelpen/AnuDaw.ttf share/tirvan-kelpen/Sound/Vorlando_One_0.mp3 \
         share/tirvan-kelpen/Grafik/HG1.jpg share/tirvan-kelpen/Grafik/Haken.bmp; do
  [ -e "$root/usr/$f" ] || fail "missing $f"
done
[ -x "$root/usr/bin/tirvan-kelpen" ] || fail "the program is not executable"
grep -q '^Exec=tirvan-kelpen$' "$root/usr/$desktop" || fail "desktop entry"

# Runs the installed program from the root folder, without a display and
# without the system's data folders; prints what it said.
run() {
  (cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_DIRS=/nonexistent "$@" "$root/usr/bin/tirvan-kelpen" 2>&1) || true
}
missing='is in none of these places'
run | grep -q "$missing" && fail "the installed program does not find the game folder beside it"
mv "$root/usr/share/tirvan-kelpen" "$root/elsewhere"
said=$(run)
printf '%s\n' "$said" | grep -q "$missing" || fail "no message without a game folder: $said"
printf '%s\n' "$said" | grep -qF "$root/usr/share/tirvan-kelpen" || fail "the message does not list the installed place: $said"
printf '%s\n' "$said" | grep -qF "/nonexistent/tirvan-kelpen" || fail "the message does not list \$XDG_DATA_DIRS: $said"
run env TIRVAN_KELPEN_DATA="$root/elsewhere" | grep -q "$missing" && fail "\$TIRVAN_KELPEN_DATA is not looked at"
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_DIRS=/nonexistent "$root/usr/bin/tirvan-kelpen" >/dev/null 2>&1) &&
  fail "the program ended with status 0 without a game folder"
echo "ok: installed layout complete, the game folder is found from anywhere"
