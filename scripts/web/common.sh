# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts of scripts/web/: where the libraries for the browser are
# kept, the packages the web build needs, and emscripten's own set-up.
#   . scripts/web/common.sh
# Sets web_here (scripts/web), web_source (the source tree), web_cache (the
# cache outside the tree: KELPEN_WEB_CACHE, else tirvan-kelpen-web in the
# user's cache folder) and web_prefix (the libraries built for wasm).

web_here=$(cd "$(dirname "$0")" && pwd)
web_source=$(cd "$web_here/../.." && pwd)
web_cache=${KELPEN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirvan-kelpen-web}
web_prefix=$web_cache/prefix
# Debian's emscripten runs its tools on the machine's node, which does not look
# in Debian's folder of node modules for acorn by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

web_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Runs a command as root, through sudo when this is not root.
web_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages of scripts/web/packages.txt that are missing. Quick when
# none is: it only asks dpkg. Another apt-get at work is waited for.
web_install_packages() {
  missing=""
  while read -r package command; do
    case "$package" in '' | '#'*) continue ;; esac
    if [ -n "$command" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
  done <"$web_here/packages.txt"
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  web_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || true
  # shellcheck disable=SC2086
  web_as_root apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $missing
}
