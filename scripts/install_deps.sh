#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages of the named lists in scripts/packages/ that are
# not installed yet:
#   scripts/install_deps.sh game        building and running the game (make run)
#   scripts/install_deps.sh game test   and the tests, fuzzers and tools (make test)
# Without a name: both. Quick when nothing is missing: it only asks dpkg.
set -eu
here=$(dirname "$0")
lists=${*:-game test}
missing=""
for list in $lists; do
  file="$here/packages/$list.txt"
  [ -f "$file" ] || { echo "install_deps: no package list $file" >&2; exit 2; }
  for p in $(grep -v '^#' "$file" | grep -v '^$'); do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
      missing="$missing $p"
    fi
  done
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq || true
# shellcheck disable=SC2086
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $missing
