#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Rebuilds the whole game folder data/ from the sources in this folder, the same
# bytes on every run. Installs the Debian packages it needs when they are missing.
#   datasrc/build_data.sh            everything
#   datasrc/build_data.sh pictures   one part: font, texts, pictures, previews or music
# The previews are drawn by the game: they need a built kelpen_app_tests in build/, or in
# the build folder named by KELPEN_BUILD.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
missing=""
for p in $(grep -v '^#' "$here/packages.txt" | grep -v '^$'); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get install -y --no-install-recommends $missing
fi
py=/usr/bin/python3
parts=${1:-"font texts pictures previews music"}
for part in $parts; do
  echo "== $part"
  case $part in
    font) $py "$here/font/build_font.py" ;;
    texts) $py "$here/texts/build_texts.py" ;;
    pictures) $py "$here/pictures/build_pictures.py" ;;
    previews) $py "$here/pictures/build_previews.py" ;;
    music) $py "$here/music/build_music.py" ;;
    *) echo "unknown part: $part" >&2; exit 2 ;;
  esac
done
