#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Plays the Windows zip under Wine in a virtual display:
#   scripts/windows/test.sh BUILD HELPER
# BUILD is the folder scripts/windows/build.sh wrote (build-windows), HELPER
# the desktop build's kelpen_e2e_helper. Installs what the test needs of
# scripts/windows/packages.txt (Wine, Xvfb, xdotool). What the test does and
# checks: tests/windows/play_under_wine.sh.
set -eu
. "$(dirname "$0")/common.sh"
build=${1:-$windows_source/build-windows}
helper=${2:-$windows_source/build/kelpen_e2e_helper}
windows_install_packages
zip=$(ls "$build"/TIRVAN-Kelpen-*-win64.zip 2>/dev/null | head -n1)
[ -n "$zip" ] || windows_fail "no zip in $build: run scripts/windows/build.sh first"
[ -x "$helper" ] || windows_fail "no $helper: build the desktop tree's kelpen_e2e_helper first"
exec "$windows_source/tests/windows/play_under_wine.sh" "$zip" "$helper"
