#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Plays the game's web page in the machine's headless Chromium:
#   scripts/web/test.sh [BUILD]
# BUILD is the folder scripts/web/build.sh wrote (build-web). Each test serves
# the page on 127.0.0.1 itself; puppeteer-core, pinned by web/package-lock.json,
# is installed with npm ci into BUILD/node once. What the tests do and check:
# tests/web/play_in_browser.cjs (the desktop's browser), play_on_phone.cjs (a
# phone's touch screen, on its side and standing up), keep_the_site.cjs (the
# installed page, offline), browser_shortcuts.cjs, keep_the_settings.cjs (the
# music keys and the settings kept between visits), download_replay.cjs (the
# session's replay saved from the page, and checked by the desktop program
# where $KELPEN_NATIVE_GAME or build/tirvan-kelpen is), never_stuck.cjs (files
# that do not come or come damaged), page_layout.cjs (no button over the
# picture, at many sizes and insets), music_switch.cjs (the switch and the
# music keys agree) and first_splash.cjs (serve.sh's headers, and the time to
# the first splash over a slow link, printed). All of them run; the script
# fails if any failed. The screens they saw are kept as PNG files in
# BUILD/test-screens for a person to look at.
set -eu
. "$(dirname "$0")/common.sh"
build=${1:-$web_source/build-web}
site=$build/site
[ -f "$site/tirvan-kelpen.wasm" ] || web_fail "no site in $site: run scripts/web/build.sh first"
web_install_packages

modules=$build/node
if ! cmp -s "$web_source/web/package-lock.json" "$modules/package-lock.json" ||
  [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp "$web_source/web/package.json" "$web_source/web/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund) >"$modules.log" 2>&1 ||
    { cat "$modules.log" >&2; web_fail "npm ci of puppeteer-core failed"; }
fi
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || web_fail "no chromium (scripts/web/packages.txt)"
failed=""
# The desktop program, where one is built, checks the replay the browser saved.
native=${KELPEN_NATIVE_GAME:-$web_source/build/tirvan-kelpen}
for test in play_in_browser play_on_phone keep_the_site browser_shortcuts download_replay keep_the_settings \
  never_stuck page_layout music_switch first_splash; do
  echo "== $test"
  node "$web_source/tests/web/$test.cjs" --site "$site" --browser "$browser" \
    --modules "$modules/node_modules" --screens "$build/test-screens" \
    --game "$native" --data "$web_source/data" || failed="$failed $test"
done
[ -z "$failed" ] || web_fail "failed:$failed"
echo "all web tests passed"
