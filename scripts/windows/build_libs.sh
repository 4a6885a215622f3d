#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Builds the libraries the game stands on for 64-bit Windows: zlib, libpng,
# FreeType, libjpeg-turbo, SDL2, SDL2_ttf and SDL2_mixer (MP3 alone, through its
# own dr_mp3), from Debian's sources, with Debian's mingw-w64 (the posix
# threading model), as static libraries in a prefix of the cache folder.
#   scripts/windows/build_libs.sh
# Environment: KELPEN_WINDOWS_CACHE, the cache folder (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/tirvan-kelpen-windows); JOBS, compiles at
# once (2).
#
# Installs what is missing of scripts/windows/packages.txt, adds a deb-src entry
# for Debian's own suites when apt has none, and fetches each source package
# once into the cache. Each library's build leaves a stamp that names these
# scripts' contents, the toolchain file's and the compiler: with every stamp in
# place a run does nothing, and a change of any builds them all again. Each
# build writes its log to CACHE/logs/NAME.log; the sources stay in CACHE/src,
# never in the source tree. The builds run at the lowest priority (nice 19), so
# that whatever else the machine does keeps its pace.
set -eu
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$(dirname "$0")/common.sh"
jobs=${JOBS:-2}
# In the order they build: each one's dependencies come before it.
libraries="zlib png freetype jpeg sdl2 sdl2-ttf sdl2-mixer"
stamps=$windows_cache/stamps

# What a stamp must say: the build recipe (these scripts and the toolchain file)
# and the compiler.
build_key() {
  printf '%s\n%s\n' "$(cat "$windows_here/build_libs.sh" "$windows_here/common.sh" "$windows_toolchain" | sha256sum | cut -d' ' -f1)" \
    "$("$windows_cc" --version 2>/dev/null | head -n1)"
}
all_built() {
  command -v "$windows_cc" >/dev/null 2>&1 || return 1
  key=$(build_key)
  for lib in $libraries; do
    [ "$(cat "$stamps/$lib" 2>/dev/null)" = "$key" ] || return 1
  done
}
if all_built; then
  echo "windows libraries: up to date in $windows_prefix"
  exit 0
fi

windows_install_packages
command -v "$windows_cc" >/dev/null 2>&1 || windows_fail "$windows_cc is missing after installing the packages"
command -v "$windows_cxx" >/dev/null 2>&1 || windows_fail "$windows_cxx is missing after installing the packages"

key=$(build_key)
mkdir -p "$windows_cache/src" "$windows_cache/downloads" "$windows_cache/build" "$windows_cache/logs" "$stamps" "$windows_prefix"

# The Debian source package of each library.
source_package() {
  case $1 in
    zlib) echo zlib ;;
    png) echo libpng1.6 ;;
    freetype) echo freetype ;;
    jpeg) echo libjpeg-turbo ;;
    sdl2) echo libsdl2 ;;
    sdl2-ttf) echo libsdl2-ttf ;;
    sdl2-mixer) echo libsdl2-mixer ;;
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
    windows_as_root cp "$tmp" "$list/tirvan-kelpen-windows-src.sources"
  else
    # Machines set up the old way list their entries one a line.
    cat /etc/apt/sources.list "$list"/*.list 2>/dev/null | grep '^deb .*debian' | sed 's/^deb /deb-src /' >"$tmp" || true
    [ -s "$tmp" ] || { rm -f "$tmp"; windows_fail "no Debian entry in /etc/apt to copy as deb-src"; }
    windows_as_root cp "$tmp" "$list/tirvan-kelpen-windows-src.list"
  fi
  rm -f "$tmp"
  windows_as_root chmod 644 "$list"/tirvan-kelpen-windows-src.*
  windows_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' || windows_fail "apt still knows no source of libsdl2"
}

# Unpacks the Debian source of a library (with Debian's patches) into
# CACHE/src/NAME once; sets src. The newest version apt knows comes first; a
# mirror may list a suite's sources and still not serve them (the security
# suite's, on some), so the versions before it are tried in turn.
fetch_source() {
  src=$windows_cache/src/$1
  [ -f "$src/.unpacked" ] && return 0
  package=$(source_package "$1")
  downloads=$windows_cache/downloads/$1
  ensure_source_entries
  rm -rf "$src"
  fetched=""
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -u -V -r); do
    rm -rf "$downloads"
    mkdir -p "$downloads"
    # apt's own user may not write into a home folder; the download then runs
    # as the caller, which apt mentions and is harmless.
    if (cd "$downloads" && apt-get source --download-only "$package=$version") >>"$log" 2>&1; then
      fetched=$version
      break
    fi
  done
  [ -n "$fetched" ] || windows_fail "cannot fetch the source of $package (log: $log)"
  for dsc in "$downloads"/*.dsc; do break; done
  dpkg-source --no-check -x "$dsc" "$src" >>"$log" 2>&1 ||
    windows_fail "cannot unpack $dsc (log: $log)"
  basename "$dsc" >"$src/.unpacked"
}

# Starts a library's build: a fresh log and build folder, its source; sets lib,
# build, log and src.
begin_library() {
  lib=$1
  build=$windows_cache/build/$lib
  log=$windows_cache/logs/$lib.log
  rm -f "$stamps/$lib"
  : >"$log"
  fetch_source "$lib"
  echo "windows libraries: building $lib from $(cat "$src/.unpacked") (log: $log)"
  rm -rf "$build"
  mkdir -p "$build"
  lib_start=$(date +%s)
}
# Ends a library's build: its stamp, or the log's end and a failure.
end_library() {
  if [ "$1" -ne 0 ]; then
    tail -n 30 "$log" >&2
    windows_fail "building $lib failed (log: $log)"
  fi
  echo "$key" >"$stamps/$lib"
  echo "windows libraries: $lib built in $(($(date +%s) - lib_start)) s"
}

# Configures, builds and installs a library into the prefix with CMake and the
# toolchain file; the options after the name are the library's own. The prefix
# is both where find_package looks and a root of the toolchain's search.
build_cmake_library() {
  begin_library "$1"
  shift
  status=0
  {
    nice -n 19 cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
      -DKELPEN_DEPS_PREFIX="$windows_prefix" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DCMAKE_INSTALL_PREFIX="$windows_prefix" -DCMAKE_INSTALL_LIBDIR=lib \
      -DCMAKE_PREFIX_PATH="$windows_prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      nice -n 19 cmake --build "$build" -j "$jobs" &&
      cmake --install "$build"
  } >>"$log" 2>&1 || status=$?
  end_library "$status"
}

built() { [ "$(cat "$stamps/$1" 2>/dev/null)" = "$key" ]; }

start=$(date +%s)
# zlib, for libpng. Debian's source leaves out zlib's win32 folder, which its
# CMake build needs on MinGW for the DLL's resource, so it goes through zlib's
# own configure (not autotools): CHOST names the target and the binutils, and
# --static builds libz.a alone.
if ! built zlib; then
  begin_library zlib
  status=0
  (
    cd "$build" &&
      CHOST=$windows_host CC=$windows_cc CFLAGS="-O2" nice -n 19 "$src/configure" --static --prefix="$windows_prefix" &&
      nice -n 19 make -j "$jobs" libz.a &&
      make install
  ) >>"$log" 2>&1 || status=$?
  end_library "$status"
fi
# libpng, the library alone: no DLL, no tools, no tests. Its SSE2 code is kept.
built png || build_cmake_library png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
# FreeType for TrueType outlines, without the other libraries it can use. Its
# gzip module takes the zlib above: left without one, FreeType compiles in its
# own copy of zlib, whose functions keep zlib's names and clash with libz.a's
# when the game links both (libpng needs the real one).
built freetype || build_cmake_library freetype -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
# libjpeg-turbo's libjpeg 6b interface with its SIMD code (nasm is a Debian
# package like the rest, so the build insists on it rather than quietly going
# without). It takes a relative library folder as relative to where cmake runs,
# so it gets the whole path.
built jpeg || build_cmake_library jpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$windows_prefix/lib"
# SDL2 with Windows' own drivers as SDL chooses them (Direct3D, OpenGL, WASAPI,
# DirectSound, XInput), as a static library with SDL2main beside it.
built sdl2 || build_cmake_library sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
  -DSDL_CCACHE=OFF
built sdl2-ttf || build_cmake_library sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The mixer with MP3 through its bundled dr_mp3 and nothing else: no other
# codec, no outside library, nothing loaded at run time.
built sdl2-mixer || build_cmake_library sdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
echo "windows libraries: built in $(($(date +%s) - start)) s into $windows_prefix"
