#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Builds the libraries the game stands on for the browser: SDL2, FreeType,
# SDL2_ttf, SDL2_mixer (MP3 alone, through its own dr_mp3) and libjpeg-turbo
# (without SIMD), from Debian's sources, with Debian's emscripten, as static
# WebAssembly libraries in a prefix of the cache folder.
#   scripts/web/build_libs.sh
# Environment: KELPEN_WEB_CACHE, the cache folder (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/tirvan-kelpen-web); JOBS, compiles at once (2).
#
# Installs what is missing of scripts/web/packages.txt, adds a deb-src entry for
# Debian's own suites when apt has none, and fetches each source package once
# into the cache. Each library's build leaves a stamp that names this script's
# contents and the compiler: with every stamp in place a run does nothing, and
# a change of either builds them all again. Each build writes its log to
# CACHE/logs/NAME.log; the sources stay in CACHE/src, never in the source tree.
set -eu
. "$(dirname "$0")/common.sh"
jobs=${JOBS:-2}
libraries="sdl2 freetype sdl2-ttf sdl2-mixer jpeg"
stamps=$web_cache/stamps

# What a stamp must say: the build recipe (these scripts) and the compiler.
build_key() {
  printf '%s\n%s\n' "$(cat "$web_here/build_libs.sh" "$web_here/common.sh" | sha256sum | cut -d' ' -f1)" \
    "$(emcc --version 2>/dev/null | head -n1)"
}
all_built() {
  command -v emcc >/dev/null 2>&1 || return 1
  key=$(build_key)
  for lib in $libraries; do
    [ "$(cat "$stamps/$lib" 2>/dev/null)" = "$key" ] || return 1
  done
}
if all_built; then
  echo "web libraries: up to date in $web_prefix"
  exit 0
fi

web_install_packages
command -v emcc >/dev/null 2>&1 || web_fail "emcc is missing after installing emscripten"
# The checks that run a test program (libjpeg-turbo's type sizes) run it on
# node. Emscripten's own choice of flags is one that newer node refuses, and
# its programs take node's fetch for a browser's and fail: without fetch they
# read their WebAssembly from the file.
node_runner="$(command -v node);--no-experimental-fetch"

key=$(build_key)
mkdir -p "$web_cache/src" "$web_cache/downloads" "$web_cache/build" "$web_cache/logs" "$stamps" "$web_prefix"

# The Debian source package of each library.
source_package() {
  case $1 in
    sdl2) echo libsdl2 ;;
    freetype) echo freetype ;;
    sdl2-ttf) echo libsdl2-ttf ;;
    sdl2-mixer) echo libsdl2-mixer ;;
    jpeg) echo libjpeg-turbo ;;
  esac
}

# apt knows no sources until a deb-src entry names the suites of the machine's
# own Debian entries; one file of ours copies them as deb-src.
ensure_source_entries() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return 0
  list=/etc/apt/sources.list.d
  tmp=$(mktemp)
  for f in "$list"/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done >"$tmp"
  if [ -s "$tmp" ]; then
    web_as_root cp "$tmp" "$list/tirvan-kelpen-web-src.sources"
  else
    # Machines set up the old way list their entries one a line.
    cat /etc/apt/sources.list "$list"/*.list 2>/dev/null | grep '^deb .*debian' | sed 's/^deb /deb-src /' >"$tmp" || true
    [ -s "$tmp" ] || { rm -f "$tmp"; web_fail "no Debian entry in /etc/apt to copy as deb-src"; }
    web_as_root cp "$tmp" "$list/tirvan-kelpen-web-src.list"
  fi
  rm -f "$tmp"
  web_as_root chmod 644 "$list"/tirvan-kelpen-web-src.* 
  web_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' || web_fail "apt still knows no source of libsdl2"
}

# Unpacks the Debian source of a library (with Debian's patches) into
# CACHE/src/NAME once; sets src.
fetch_source() {
  src=$web_cache/src/$1
  [ -f "$src/.unpacked" ] && return 0
  package=$(source_package "$1")
  ensure_source_entries
  rm -rf "$src" "$web_cache/downloads/$1"
  mkdir -p "$web_cache/downloads/$1"
  # apt's own user may not write into a home folder; the download then runs as
  # the caller, which apt mentions and is harmless.
  (cd "$web_cache/downloads/$1" && apt-get source --download-only "$package") >>"$web_cache/logs/$1.log" 2>&1 ||
    web_fail "cannot fetch the source of $package (log: $web_cache/logs/$1.log)"
  dsc=$(ls "$web_cache/downloads/$1"/*.dsc | head -n1)
  dpkg-source --no-check -x "$dsc" "$src" >>"$web_cache/logs/$1.log" 2>&1 ||
    web_fail "cannot unpack $dsc (log: $web_cache/logs/$1.log)"
  basename "$dsc" >"$src/.unpacked"
}

# Configures, builds and installs a library into the prefix with emscripten's
# CMake wrapper; the options after the name are the library's own.
build_library() {
  lib=$1
  shift
  build=$web_cache/build/$lib
  log=$web_cache/logs/$lib.log
  rm -f "$stamps/$lib"
  fetch_source "$lib"
  echo "web libraries: building $lib from $(cat "$src/.unpacked") (log: $log)"
  rm -rf "$build"
  {
    emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_INSTALL_LIBDIR=lib \
      -DCMAKE_PREFIX_PATH="$web_prefix" -DCMAKE_FIND_ROOT_PATH="$web_prefix" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$node_runner" "$@" &&
      nice -n 15 cmake --build "$build" -j "$jobs" &&
      cmake --install "$build"
  } >>"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    web_fail "building $lib failed (log: $log)"
  }
  echo "$key" >"$stamps/$lib"
}

built() { [ "$(cat "$stamps/$1" 2>/dev/null)" = "$key" ]; }

start=$(date +%s)
# SDL2 with the browser's video, audio and gamepads; no threads, no OpenGL (the
# frame goes onto the canvas as it is), none of the desktop's drivers.
built sdl2 || build_library sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
  -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF -DSDL_SYSTEM_ICONV=OFF
# FreeType for TrueType outlines alone.
built freetype || build_library freetype -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
built sdl2-ttf || build_library sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The mixer with MP3 through its bundled dr_mp3 and nothing else.
built sdl2-mixer || build_library sdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
# libjpeg-turbo's libjpeg 6b interface, in plain C. It takes a relative library
# folder as relative to where cmake runs, so it gets the whole path.
built jpeg || build_library jpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$web_prefix/lib"
echo "web libraries: built in $(($(date +%s) - start)) s into $web_prefix"
