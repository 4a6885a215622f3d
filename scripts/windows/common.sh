# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts of scripts/windows/: where the libraries for 64-bit
# Windows are kept, the packages the Windows build needs, and the cross
# compilers' names.
#   . scripts/windows/common.sh
# Sets windows_here (scripts/windows), windows_source (the source tree),
# windows_cache (the cache outside the tree: KELPEN_WINDOWS_CACHE, else
# tirvan-kelpen-windows in the user's cache folder), windows_prefix (the
# libraries built for Windows), windows_toolchain (CMake's toolchain file) and
# windows_host, windows_cc, windows_cxx (the target and its compilers).
# shellcheck shell=sh disable=SC2034 # the variables are for the sourcing script

windows_here=$(cd "$(dirname "$0")" && pwd)
windows_source=$(cd "$windows_here/../.." && pwd)
windows_cache=${KELPEN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirvan-kelpen-windows}
windows_prefix=$windows_cache/prefix
windows_toolchain=$windows_source/cmake/mingw-w64-x86_64.cmake
windows_host=x86_64-w64-mingw32
# Debian names each compiler after its threading model as well; the plain
# names follow whichever model update-alternatives chose, so the posix ones
# are named outright (the same as in the toolchain file).
windows_cc=$windows_host-gcc-posix
windows_cxx=$windows_host-g++-posix

windows_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Runs a command as root, through sudo when this is not root.
windows_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages of scripts/windows/packages.txt that are missing. Quick
# when none is: it only asks dpkg. Another apt-get at work is waited for.
windows_install_packages() {
  missing=""
  while read -r package command; do
    case "$package" in '' | '#'*) continue ;; esac
    if [ -n "$command" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
  done <"$windows_here/packages.txt"
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  windows_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || true
  # shellcheck disable=SC2086
  windows_as_root apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $missing
}
