#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Installs into a scratch root and checks what distributions and software
# centres read there: the desktop entry and the metainfo pass their validators,
# every icon size is a PNG of that size, the manual page renders and names every
# option the program knows, the licences are beside the documents, and the
# metainfo's release and screenshots match the program and docs/screenshots/.
#   check_metadata.sh BUILD-DIR SOURCE-DIR
set -eu
build=$1
source=$2
. "$(dirname "$0")/xvfb_session.sh"
root=$work/root
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
for tool in desktop-file-validate appstreamcli groff; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install_deps.sh)"
done
id=org.example.tirvan_kelpen.TirvanKelpen
usr=$root/usr
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
program=$usr/bin/tirvan-kelpen
for f in "$desktop" "$metainfo" "$program"; do
  [ -f "$f" ] || fail "missing ${f#"$usr"/}"
done

# desktop-file-validate prints its warnings but ends with 0 for them.
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
grep -qx 'Icon=tirvan-kelpen' "$desktop" || fail "the desktop entry's icon is not tirvan-kelpen"

# Everything but pedantic hints fails (--strict), and of those only the capitals
# of the id are taken: they are its last part's, like the program's name.
said=$(appstreamcli validate-tree --no-net --pedantic --strict "$usr" 2>&1) || fail "appstreamcli: $said"
hints=$(printf '%s\n' "$said" | sed -n 's/^ *[EWIP]: [^ ]* *\([a-z-]*\).*/\1/p' | grep -vx cid-contains-uppercase-letter) &&
  fail "appstreamcli: $said"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -qF '<binary>tirvan-kelpen</binary>' "$metainfo" || fail "the metainfo does not provide the program"

# Big-endian width and height of a PNG's header chunk: bytes 16 to 23.
png_size() {
  [ -f "$1" ] || return 1
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 1
  [ "$(od -An -c -j12 -N4 "$1" | tr -d ' \n')" = IHDR ] || return 1
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}
for n in 16 32 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${n}x$n/apps/tirvan-kelpen.png
  [ -f "$icon" ] || fail "missing the ${n}x$n icon"
  got=$(png_size "$icon") || fail "the ${n}x$n icon is not a PNG"
  [ "$got" = "${n}x$n" ] || fail "the ${n}x$n icon is $got"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/tirvan-kelpen.svg" ] || fail "missing the scalable icon"

# groff says nothing about a sound page; every long option of --help is in it.
man=$usr/share/man/man6/tirvan-kelpen.6
[ -f "$man" ] || fail "missing the manual page"
said=$(groff -man -Tutf8 -ww -z "$man" 2>&1) || fail "groff: $said"
[ -z "$said" ] || fail "groff: $said"
options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help names no option"
for option in $options; do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$man" || fail "the manual page does not mention $option"
done

for f in README.md LICENSE data/LICENSES.txt data/AnuDaw-LICENSE.txt; do
  cmp -s "$source/$f" "$usr/share/doc/tirvan-kelpen/${f##*/}" || fail "share/doc/tirvan-kelpen lacks $f"
done

# The newest release (the first listed) is the program's own version.
released=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
version=$("$program" --version | awk '{ print $NF }')
[ -n "$version" ] && [ "$released" = "$version" ] || fail "the metainfo releases '$released', the program says '$version'"

# Each screenshot is published under the name it has in docs/screenshots/.
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">https://tirvan-kelpen\.example\.org/screenshots/\([^<]*\)</image>.*|\3 \1x\2|p' "$metainfo")
[ "$(printf '%s\n' "$shots" | grep -c .)" = "$(grep -c '<image' "$metainfo")" ] ||
  fail "a screenshot is not a sized source image under https://tirvan-kelpen.example.org/screenshots/"
printf '%s\n' "$shots" | while read -r name size; do
  got=$(png_size "$source/docs/screenshots/$name") || fail "docs/screenshots/$name is missing or not a PNG"
  [ "$got" = "$size" ] || fail "docs/screenshots/$name is $got, the metainfo says $size"
done
echo "ok: desktop entry and metainfo valid, icons of 7 sizes, manual page with every option, licences, release $version, screenshots"
