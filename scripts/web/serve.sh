#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Serves the site that scripts/web/build.sh wrote, on this machine only:
#   scripts/web/serve.sh [BUILD] [PORT]
# then open http://127.0.0.1:PORT/ (8080 unless given; 0 takes a free port,
# and the line printed names it) in a browser. A page opened from the file
# system cannot load its WebAssembly: it needs a server.
# KELPEN_SERVE_ADDRESS=0.0.0.0 serves it to the local network too, for a phone
# to play it; browsers keep a page for offline play only from https or from
# their own machine (web/README.md). The server (scripts/web/serve.py) sends
# the cache headers a real server should (the files named by their hash kept
# for a year, the page and the service worker asked for at each visit) and
# compresses what compresses; KELPEN_SERVE_PLAIN=1 sends every file as it is.
set -eu
. "$(dirname "$0")/common.sh"
site=${1:-$web_source/build-web}/site
port=${2:-8080}
address=${KELPEN_SERVE_ADDRESS:-127.0.0.1}
[ -f "$site/index.html" ] || web_fail "no site in $site: run scripts/web/build.sh first"
plain=""
[ "${KELPEN_SERVE_PLAIN:-0}" = 1 ] && plain=--plain
exec python3 "$web_here/serve.py" "$site" "$address" "$port" $plain
