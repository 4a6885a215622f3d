#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Builds the game for the browser and writes its site:
#   scripts/web/build.sh [BUILD]
# BUILD is the build folder (build-web in the source tree; its site/ then holds
# the page, tirvan-kelpen.js, .wasm and .data, the icons, the manifest and the
# service worker). The libraries come from scripts/web/build_libs.sh, which
# this runs first (it does nothing once they are built). Environment: JOBS (2),
# KELPEN_WEB_CACHE.
# Prints the size of each file that is downloaded, raw and gzip-compressed.
set -eu
. "$(dirname "$0")/common.sh"
build=${1:-$web_source/build-web}
jobs=${JOBS:-2}

"$web_here/build_libs.sh"
# What the site itself needs beyond the libraries (rsvg-convert for the icons).
web_install_packages
emcmake cmake -S "$web_source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELPEN_DEPS_PREFIX="$web_prefix" -DKELPEN_WERROR=ON \
  >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; web_fail "configuring $build failed"; }
rm -f "$build.configure.log"
nice -n 10 cmake --build "$build" -j "$jobs" --target site

site=$build/site
total=0
total_gz=0
for file in tirvan-kelpen.wasm tirvan-kelpen.js tirvan-kelpen.data index.html page.css page.js \
  page_sound.js page_touch.js manifest.webmanifest icon-192.png icon-512.png service-worker.js; do
  [ -f "$site/$file" ] || web_fail "the site lacks $file"
  raw=$(wc -c <"$site/$file")
  gz=$(gzip -9 -c "$site/$file" | wc -c)
  total=$((total + raw))
  total_gz=$((total_gz + gz))
  printf '%-20s %9d bytes, %9d gzip-compressed\n' "$file" "$raw" "$gz"
done
printf '%-20s %9d bytes, %9d gzip-compressed\n' "together" "$total" "$total_gz"
echo "the site: $site (scripts/web/serve.sh serves it on 127.0.0.1)"
