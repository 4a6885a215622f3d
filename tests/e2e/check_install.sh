#!/bin/sh
# Installs into a scratch root and checks what a package would hold: the
# launcher, the program, the whole game folder, the desktop entry and the icon.
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
for f in bin/tirvan-kelpen libexec/tirvan-kelpen/tirvan-kelpen share/applications/tirvan-kelpen.desktop \
         share/icons/hicolor/scalable/apps/tirvan-kelpen.svg share/tirvan-kelpen/sprachen.dat \
         share/tirvan-kelpen/AnuDaw.ttf share/tirvan-kelpen/Sound/Vorlando_One_0.mp3 \
         share/tirvan-kelpen/Grafik/HG1.jpg share/tirvan-kelpen/Grafik/Haken.bmp; do
  [ -e "$root/usr/$f" ] || fail "missing $f"
done
[ -x "$root/usr/bin/tirvan-kelpen" ] || fail "the launcher is not executable"
# The launcher finds the game folder from its own place: try it with a stand-in program.
printf '#!/bin/sh\npwd\n' >"$root/usr/libexec/tirvan-kelpen/tirvan-kelpen"
[ "$("$root/usr/bin/tirvan-kelpen")" = "$(cd "$root/usr/share/tirvan-kelpen" && pwd)" ] || fail "the launcher does not enter the game folder"
grep -q '^Exec=tirvan-kelpen$' "$root/usr/share/applications/tirvan-kelpen.desktop" || fail "desktop entry"
echo "ok: installed layout complete"
