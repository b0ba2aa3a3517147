#!/bin/sh
# Runs the monkey: COUNT seeded random inputs (keys, clicks, drags, menu picks, resizes) for the
# viewer built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), on a private X
# server, over the demo levels of every generation and damaged levels that load. A failure prints
# the session's inputs and the command that replays them.
#   scripts/monkey.sh SEED COUNT
#   scripts/monkey.sh --replay FILE
set -eu
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: scripts/monkey.sh SEED COUNT | --replay FILE" >&2
  exit 2
fi
scripts/setup.sh
BUILD_DIR=build-asan scripts/build.sh -DVELKORIN_SANITIZE=ON -DVELKORIN_BENCHMARKS=OFF >/dev/null
ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  exec build-asan/tests/monkey/velkorin-monkey "$PWD/build-asan/velkorin" "$1" "$2"
