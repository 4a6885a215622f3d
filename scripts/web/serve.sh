#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Serves the site that scripts/web/build.sh wrote, on this machine only:
#   scripts/web/serve.sh [BUILD] [PORT]
# then open http://127.0.0.1:PORT/ (8080 unless given) in a browser. A page
# opened from the file system cannot load its WebAssembly: it needs a server.
# KELPEN_SERVE_ADDRESS=0.0.0.0 serves it to the local network too, for a phone
# to play it; browsers keep a page for offline play only from https or from
# their own machine (web/README.md).
set -eu
. "$(dirname "$0")/common.sh"
site=${1:-$web_source/build-web}/site
port=${2:-8080}
address=${KELPEN_SERVE_ADDRESS:-127.0.0.1}
[ -f "$site/index.html" ] || web_fail "no site in $site: run scripts/web/build.sh first"
echo "TIRVAN Kelpen: http://$address:$port/ (Ctrl+C ends)"
exec python3 -m http.server --bind "$address" --directory "$site" "$port"
