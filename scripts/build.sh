#!/bin/sh
# Configures and builds Velkorin into build/ (or the folder given as $BUILD_DIR), passing any
# arguments on to CMake's configure step.
set -eu
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir"
