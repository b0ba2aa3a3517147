#!/bin/sh
# Builds the Debian package: the normal build in build/ (or $BUILD_DIR), then CPack over its install
# rules (packaging/CMakeLists.txt), which strips the programs and computes the run-time
# dependencies with dpkg-shlibdeps. Leaves build/velkorin_VERSION_ARCH.deb and prints its path, alone
# on standard output (the build's own output goes to standard error).
#   scripts/package.sh
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
build="${BUILD_DIR:-build}"
BUILD_DIR="$build" scripts/build.sh -DVELKORIN_SANITIZE=OFF >&2
rm -f "$build"/velkorin_*.deb
if ! (cd "$build" && cpack -G DEB >cpack.log 2>&1); then
  cat "$build/cpack.log" >&2
  exit 1
fi
ls "$build"/velkorin_*.deb
