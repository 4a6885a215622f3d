#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Keeps the arrows between the layers one way (docs/architecture.md): every
# #include of the game's own code must name a folder its layer may use, and the
# system's media libraries are included by platform/ and the program's entry
# alone. Prints each broken rule and fails if there is one.
# Usage: tests/check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

# folder: the folders its includes may name
allowed() {
  case "$1" in
    platform) echo "platform" ;;
    game) echo "game" ;;
    input) echo "input game platform" ;;
    assets) echo "assets game platform" ;;
    render) echo "render assets game platform" ;;
    app) echo "app render input assets game platform" ;;
    tests/game) echo "game tests/game" ;;
  esac
}

# Headers of the libraries only the platform layer may see.
media='<(SDL[^>]*|png\.h|jpeglib\.h|jerror\.h|jconfig\.h|jmorecfg\.h|fontconfig/[^>]*|ft2build\.h|freetype/[^>]*|X11/[^>]*)>'

broken=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
report() {
  echo "$1"
  broken=1
}

for layer in platform game input assets render app tests/game; do
  [ -d "$layer" ] || { report "missing folder $layer"; continue; }
  may=$(allowed "$layer")
  for file in $(find "$layer" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort); do
    # Own headers: "folder/name.h"; a name without a folder is not ours to judge.
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' "$file" | while IFS= read -r line; do
      target=$(printf '%s\n' "$line" | sed -E 's/^[0-9]+:[^"]*"([^"]+)".*/\1/')
      ok=no
      for folder in $may; do
        case "$target" in "$folder"/*) ok=yes ;; esac
      done
      case "$target" in tests/game/*) [ "$layer" = tests/game ] || ok=no ;; esac
      [ "$ok" = yes ] || echo "$file:${line%%:*}: $layer/ may not include \"$target\""
    done
    if [ "$layer" != platform ] && [ "$file" != app/main.cpp ]; then
      grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$media" "$file" | while IFS= read -r line; do
        echo "$file:${line%%:*}: only platform/ and app/main.cpp include ${line#*include}"
      done
    fi
  done
done > "$out"
if [ -s "$out" ]; then
  cat "$out"
  broken=1
fi
[ "$broken" -eq 0 ] && echo "layers: every include follows the arrows"
exit "$broken"
