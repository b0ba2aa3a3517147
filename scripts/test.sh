#!/bin/sh
# Installs what is missing, builds, and runs every test: the normal build in build/, the Debian
# package made from it and checked as installed, then the same tests built with AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/, and last each libFuzzer target for 60 seconds on
# its corpus (scripts/fuzz.sh, in build-fuzz/), and the Windows build with its tests under Wine
# (scripts/windows.sh test, in build-win/). Tests that draw or start the viewer run against
# an Xvfb server of their own; the client checks of the exporter's files (node's glTF readers and
# Blender) run in the normal build only.
#   scripts/test.sh            everything
#   scripts/test.sh --quick    the normal build only
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--quick" ]; then
  scripts/setup.sh
else
  scripts/setup.sh fuzz
fi
scripts/setup-clients.sh

jobs=$(nproc 2>/dev/null || echo 2)
export VELKORIN_REQUIRE_DISPLAY=1
# The monkey's seed changes from run to run; a failure prints it with the inputs to replay.
export VELKORIN_MONKEY_SEED="${VELKORIN_MONKEY_SEED:-$(date +%s)}"
echo "monkey seed: $VELKORIN_MONKEY_SEED"
# The readers of the exporter's files (node's packages, Blender) must be there: no skipping.
export VELKORIN_REQUIRE_CLIENTS=1

# Each stage's heading, with the minutes and seconds since the start.
started=$(date +%s)
stage() {
  elapsed=$(( $(date +%s) - started ))
  printf '== [%d:%02d] %s\n' $((elapsed / 60)) $((elapsed % 60)) "$1"
}

run_tests() {
  build_dir=$1
  shift
  BUILD_DIR="$build_dir" scripts/build.sh "$@"
  scripts/with-xvfb.sh ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
}

stage "build and test (build/)"
run_tests build -DVELKORIN_SANITIZE=OFF

stage "Debian package from build/: unpacked, run, desktop-file-validate and lintian"
deb=$(scripts/package.sh)
tests/package/install_check.sh "$deb" build/demo/demo.tr4

if [ "${1:-}" != "--quick" ]; then
  stage "build and test under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
  # -O1 and line tables only: the sanitizers' usual build, quicker to compile, and enough for
  # their reports to name files and lines.
  # Leak reports would point at GL drivers and at the process-wide data that the program keeps
  # until it ends by design; out-of-bounds and undefined behaviour are what this run is for.
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    run_tests build-asan -DVELKORIN_SANITIZE=ON -DVELKORIN_BENCHMARKS=OFF \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"

  stage "fuzz each target for 60 seconds on its corpus (build-fuzz/)"
  scripts/fuzz.sh 60

  stage "Windows: cross-built with MinGW-w64, tested under Wine against build/ (build-win/)"
  scripts/windows.sh test
fi
stage "All tests passed."
