#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Keeps the arrows between the layers one way (docs/architecture.md): every
# #include of the game's own code must name a folder its folder may use, and
# the outside libraries' headers are included only by the folders that own
# them. The compiler refuses most wrong includes by itself (each layer sees the
# include roots of the layers below it alone, tests/arrows/); this is the
# second line, and the only one for the headers that lie where every compiler
# looks (libjpeg, libpng, fontconfig). Prints each broken rule and fails if
# there is one.
# Usage: tests/check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

below_desktop="graphics formats"
below_sound="desktop $below_desktop"
below_app="render input assets game $below_desktop desktop"
platform_uses="sound $below_sound"

# folder: the folders its includes may name
allowed() {
  case "$1" in
    formats) echo "formats" ;;
    graphics) echo "graphics formats" ;;
    desktop) echo "desktop $below_desktop" ;;
    sound) echo "sound $below_sound" ;;
    game) echo "game" ;;
    input) echo "input game desktop $below_desktop" ;;
    assets) echo "assets game desktop $below_desktop" ;;
    render) echo "render assets game desktop $below_desktop" ;;
    app) echo "app $below_app" ;;
    platform/sdl) echo "platform/sdl $platform_uses" ;;
    platform/native) echo "platform/native platform/sdl $platform_uses" ;;
    platform/web) echo "platform/web platform/sdl $platform_uses" ;;
    platform/headless) echo "platform/headless $platform_uses" ;;
    # The tests of a layer see what the layer sees, their own folder and the
    # shared fixtures; the rules' tests see the rules alone.
    tests/game) echo "game tests/game" ;;
    tests/input) echo "tests/input tests/game $(allowed input)" ;;
    tests/app) echo "tests/app tests/support tests/game platform/headless $(allowed app)" ;;
    tests/platform) echo "tests/platform platform/native $(allowed platform/sdl)" ;;
    tests/support) echo "tests/support formats" ;;
    tests/*) echo "$1 tests/support $(allowed "${1#tests/}")" ;;
  esac
}

# folder: the outside libraries whose headers it may include
media_allowed() {
  case "$1" in
    formats | tests/formats | tests/support) echo "jpeg png" ;;
    graphics | tests/graphics) echo "sdl sdl_ttf fontconfig" ;;
    sound | tests/sound) echo "sdl sdl_mixer" ;;
    platform/sdl | platform/web) echo "sdl emscripten" ;;
    platform/native) echo "sdl" ;;
    tests/platform) echo "sdl" ;;
    # The hostile picture files are checked for libjpeg's own error numbers.
    tests/app) echo "jpeg" ;;
  esac
}
# header: the outside library it belongs to; nothing for the C++ and C libraries'
media_of() {
  case "$1" in
    SDL_ttf.h) echo sdl_ttf ;;
    SDL_mixer.h) echo sdl_mixer ;;
    SDL.h | SDL_*.h) echo sdl ;;
    jpeglib.h | jerror.h | jconfig.h | jmorecfg.h) echo jpeg ;;
    png.h | pngconf.h) echo png ;;
    fontconfig/*) echo fontconfig ;;
    emscripten.h | emscripten/*) echo emscripten ;;
    ft2build.h | freetype/*) echo freetype ;;
    X11/*) echo x11 ;;
  esac
}

broken=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
report() {
  echo "$1"
  broken=1
}

layers="formats graphics desktop sound game input assets render app"
folders="$layers platform/sdl platform/native platform/web platform/headless tests/support"
for layer in $layers platform; do folders="$folders tests/$layer"; done
for folder in $folders; do
  [ -d "$folder" ] || { report "missing folder $folder"; continue; }
  may=$(allowed "$folder")
  media=$(media_allowed "$folder")
  for file in $(find "$folder" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort); do
    # app/main.cpp is the program's entry: it alone starts the target's application.
    may_here=$may
    [ "$file" = app/main.cpp ] && may_here="$may platform/sdl"
    # Own headers: "folder/name.h"; a name without a folder is not ours to judge,
    # and one that climbs out of its folder ("../x.h") never follows an arrow.
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]+"' "$file" | while IFS= read -r line; do
      target=$(printf '%s\n' "$line" | sed -E 's/^[0-9]+:[^"]*"([^"]+)".*/\1/')
      ok=no
      for allowed_folder in $may_here; do
        case "$target" in
          "$allowed_folder"/*)
            rest=${target#"$allowed_folder"/}
            case "$rest" in */* | "") ;; *) ok=yes ;; esac
            ;;
        esac
      done
      case "$target" in ../* | */../*) ok=no ;; esac
      [ "$ok" = yes ] || echo "$file:${line%%:*}: $folder/ may not include \"$target\""
    done
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" | while IFS= read -r line; do
      header=$(printf '%s\n' "$line" | sed -E 's/^[0-9]+:[^<]*<([^>]+)>.*/\1/')
      library=$(media_of "$header")
      [ -n "$library" ] || continue
      case " $media " in *" $library "*) ;; *) echo "$file:${line%%:*}: $folder/ may not include <$header>" ;; esac
    done
  done
done > "$out"
if [ -s "$out" ]; then
  cat "$out"
  broken=1
fi
[ "$broken" -eq 0 ] && echo "layers: every include follows the arrows"
exit "$broken"
