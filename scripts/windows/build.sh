#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Builds the game for 64-bit Windows and packs the zip a player unzips:
#   scripts/windows/build.sh [BUILD]
# BUILD is the build folder (build-windows in the source tree); the zip lands in
# it as TIRVAN-Kelpen-VERSION-win64.zip. The libraries come from
# scripts/windows/build_libs.sh, which this runs first (it does nothing once
# they are built). Environment: JOBS (2), KELPEN_WINDOWS_CACHE.
# Prints the zip's name and size, and the program's size within it.
set -eu
. "$(dirname "$0")/common.sh"
build=${1:-$windows_source/build-windows}
jobs=${JOBS:-2}

"$windows_here/build_libs.sh"
windows_install_packages

# The licences of the libraries linked into the program, from their sources in
# the cache, for the zip's licenses folder (SDL2 and its two companions install
# their own). dr_mp3 is inside SDL2_mixer; its licence ends its one file.
keep_licence() {
  name=$1
  shift
  mkdir -p "$windows_prefix/share/licenses/$name"
  for file in "$@"; do
    [ -f "$file" ] || windows_fail "the licence $file is missing: remove $windows_cache to build the libraries afresh"
    cp "$file" "$windows_prefix/share/licenses/$name/"
  done
}
src=$windows_cache/src
keep_licence zlib "$src/zlib/LICENSE"
keep_licence libpng "$src/png/LICENSE"
keep_licence freetype "$src/freetype/LICENSE.TXT" "$src/freetype/docs/FTL.TXT"
keep_licence libjpeg-turbo "$src/jpeg/LICENSE.md" "$src/jpeg/README.ijg"
mkdir -p "$windows_prefix/share/licenses/dr_mp3"
sed -n '/^This software is available as a choice/,$p' "$src/sdl2-mixer/src/codecs/dr_libs/dr_mp3.h" \
  >"$windows_prefix/share/licenses/dr_mp3/LICENSE.txt"
[ -s "$windows_prefix/share/licenses/dr_mp3/LICENSE.txt" ] || windows_fail "no licence found at the end of dr_mp3.h"

cmake -S "$windows_source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DKELPEN_DEPS_PREFIX="$windows_prefix" -DKELPEN_WERROR=ON >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; windows_fail "configuring $build failed"; }
rm -f "$build.configure.log"
nice -n 10 cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -G ZIP >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; windows_fail "packing the zip failed"; }

zip=$(ls "$build"/TIRVAN-Kelpen-*-win64.zip)
printf '%s: %d bytes (the program %d bytes unpacked)\n' "$zip" "$(wc -c <"$zip")" \
  "$(unzip -Z -t "$zip" >/dev/null 2>&1 && unzip -l "$zip" | awk '/tirvan-kelpen.exe$/ { print $1 }' || echo 0)"
