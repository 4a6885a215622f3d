#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# What the game's page costs the browser, next to a floor page, in the
# machine's headless Chromium (bench/web_cost.cjs says what it measures):
#   scripts/web/bench.sh [BUILD]
# BUILD is the folder scripts/web/build.sh wrote (build-web). Prints figures;
# no figure makes it fail. Environment: KELPEN_BENCH_SECONDS (each window, 6),
# KELPEN_BENCH_ROUNDS (3), KELPEN_BENCH_PROFILE=1 (the busiest functions too).
set -eu
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/node_modules.sh"
build=${1:-$web_source/build-web}
site=$build/site
[ -f "$site/tirvan-kelpen.wasm" ] || web_fail "no site in $site: run scripts/web/build.sh first"
web_install_packages
web_node_modules "$build"
exec node "$web_source/bench/web_cost.cjs" --site "$site" --browser "$web_browser" --modules "$web_modules"
