#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Keeps the arrows between the layers one way (docs/architecture.md): every
# #include of the game's own code must name a folder its folder may use, and
# the outside libraries' headers are included only by the folders that own
# them. The compiler refuses most wrong includes by itself (each layer sees the
# include roots of the layers below it alone, tests/arrows/); this is the
# second line, and the only one for the headers that lie where every compiler
# looks (libjpeg, libpng, fontconfig), and for the rule that an outside
# library's headers stay in its layer's .cpp files. Prints each broken rule and
# fails if there is one.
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
    tests/platform) echo "tests/platform platform/native platform/headless $(allowed platform/sdl)" ;;
    tests/support) echo "tests/support formats" ;;
    tests/*) echo "$1 tests/support $(allowed "${1#tests/}")" ;;
  esac
}

# folder: the outside libraries whose headers it may include. "system" is the
# operating system's own calls (POSIX's and Windows' headers): the files,
# fonts, folders and consoles of formats/os_files_*, formats/console_output_*,
# graphics/system_face_* and platform/native/host_system_*, and whatever the
# tests set up.
media_allowed() {
  case "$1" in
    formats) echo "jpeg png system" ;;
    graphics) echo "sdl sdl_ttf fontconfig system" ;;
    sound) echo "sdl sdl_mixer" ;;
    platform/sdl | platform/web) echo "sdl emscripten" ;;
    platform/native) echo "sdl system" ;;
    tests/formats | tests/support) echo "jpeg png system" ;;
    tests/graphics) echo "sdl sdl_ttf fontconfig system" ;;
    tests/sound) echo "sdl sdl_mixer system" ;;
    tests/platform) echo "sdl system" ;;
    # The hostile picture files are checked for libjpeg's own error numbers.
    tests/app) echo "jpeg system" ;;
    tests/*) echo "system" ;;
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
    # An outside library's headers stay in the .cpp files of the layer that owns
    # it: a layer's own header that carried one would hand it to every file that
    # includes the header, in layers above that do not own it.
    layer_header=0
    case " $layers " in *" $folder "*) case "$file" in *.h) layer_header=1 ;; esac ;; esac
    # One pass over the file. Own headers are "folder/name.h": a name without a
    # folder is not ours to judge, and one that climbs out of its folder
    # ("../x.h") never follows an arrow. <...> names are judged by the outside
    # library they belong to, if any.
    awk -v file="$file" -v folder="$folder" -v may="$may_here" -v media="$media" -v layer_header="$layer_header" '
      function library(h) {
        if (h == "SDL_ttf.h") return "sdl_ttf"
        if (h == "SDL_mixer.h") return "sdl_mixer"
        if (h ~ /^SDL(_[^\/]*)?\.h$/) return "sdl"
        if (h ~ /^(jpeglib|jerror|jconfig|jmorecfg)\.h$/) return "jpeg"
        if (h ~ /^(png|pngconf)\.h$/) return "png"
        if (h ~ /^fontconfig\//) return "fontconfig"
        if (h ~ /^emscripten(\.h|\/)/) return "emscripten"
        if (h ~ /^(ft2build\.h|freetype\/)/) return "freetype"
        if (h ~ /^X11\//) return "x11"
        if (h ~ /^(unistd|fcntl|io|windows|shlobj|shellapi|knownfolders|d3d9|d3d11|dxgi)\.h$/ || h ~ /^sys\//) return "system"
        return ""
      }
      BEGIN { n = split(may, allowed, " "); split(media, owned, " "); for (k in owned) owns[owned[k]] = 1 }
      /^[ \t]*#[ \t]*include[ \t]*"[^"]*\/[^"]*"/ {
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
        ok = 0
        for (k = 1; k <= n; ++k) {
          prefix = allowed[k] "/"
          if (index(target, prefix) == 1) {
            rest = substr(target, length(prefix) + 1)
            if (rest != "" && rest !~ /\//) ok = 1
          }
        }
        if (target ~ /(^|\/)\.\.\//) ok = 0
        if (!ok) printf "%s:%d: %s/ may not include \"%s\"\n", file, FNR, folder, target
      }
      /^[ \t]*#[ \t]*include[ \t]*</ {
        header = $0; sub(/^[^<]*</, "", header); sub(/>.*$/, "", header)
        lib = library(header)
        if (lib != "" && !(lib in owns)) printf "%s:%d: %s/ may not include <%s>\n", file, FNR, folder, header
        else if (lib != "" && lib != "system" && layer_header == 1)
          printf "%s:%d: a header of %s/ may not carry <%s>: include it in the .cpp files\n", file, FNR, folder, header
      }' "$file"
  done
done > "$out"
if [ -s "$out" ]; then
  cat "$out"
  broken=1
fi
[ "$broken" -eq 0 ] && echo "layers: every include follows the arrows"
exit "$broken"
