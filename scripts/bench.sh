#!/bin/sh
# Builds the benchmarks in Release mode into build-bench/ and runs them against a private Xvfb
# (the render and viewer benchmarks draw in real windows). Each benchmark prints its figures and
# then checks its goals. Arguments go to every benchmark binary (for example
# --benchmark_filter=Load or --benchmark_repetitions=5).
#   scripts/bench.sh [BENCHMARK ARGS...]
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=build-bench scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DVELKORIN_TESTS=OFF
status=0
for bench in level/level_bench render/render_bench viewer/viewer_bench rooms/rooms_bench \
    export/export_bench; do
  echo "== $bench"
  scripts/with-xvfb.sh "build-bench/bench/$bench" "$@" || status=1
done
exit "$status"
