#!/bin/sh
# Installs, with apt-get and only when missing, what building, running and testing Velkorin need
# on a Debian machine. Safe to run again: an up-to-date machine installs nothing.
#   scripts/setup.sh          build, viewer, packaging and test dependencies (node and Blender
#                             read the exporter's files in the client checks)
#   scripts/setup.sh fuzz     also clang and its sanitizer runtime, for scripts/fuzz.sh
#   scripts/setup.sh windows  only what the Windows build and its tests under Wine need
#                             (scripts/windows.sh): MinGW-w64, zlib for it, Wine, the header-only
#                             libraries, GoogleTest's source, dpkg-source for Debian's sources
set -eu

if [ "${1:-}" = windows ]; then
  packages="cmake ninja-build dpkg-dev
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine libgl1-mesa-dri
    libcli11-dev libgtest-dev
    xvfb xauth"
else
  packages="cmake ninja-build g++ pkg-config
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri zlib1g-dev libx11-dev
    libgtest-dev libbenchmark-dev
    libspng-dev libcli11-dev
    xvfb xauth libxtst-dev xdotool x11-utils
    dpkg-dev file lintian desktop-file-utils shared-mime-info
    nodejs blender python3-numpy"
fi
if [ "${1:-}" = fuzz ]; then
  packages="$packages clang libclang-rt-dev"
fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
# Debian's nodejs comes without npm, which is its own package there; other builds of node bring it.
if [ "${1:-}" != windows ] && ! command -v npm >/dev/null 2>&1; then
  missing="$missing npm"
fi

if [ -z "$missing" ]; then
  exit 0
fi

echo "Installing:$missing"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
