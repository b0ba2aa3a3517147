#!/bin/sh
# Measures what the fuzz corpora reach: builds the fuzz targets with clang's source coverage in
# build-cov/, runs each target once over its corpus (the one kept in fuzz/TARGET/corpus, the
# seeds, and what scripts/fuzz.sh has grown in build-fuzz/corpus-TARGET), and reports the line
# coverage of src/render, src/viewer and src/export: in all, and over the functions that need no
# GL context (those that call no gl, glu or glut function themselves; drawing through the
# RenderGl table counts as needing none). Also prints the share of the pipeline's inputs that load.
#   scripts/fuzz-coverage.sh [TARGET...]     (pipeline when none is named)
set -eu
cd "$(dirname "$0")/.."
targets=${*:-pipeline}
scripts/setup.sh fuzz

build=build-cov
flags="-fprofile-instr-generate -fcoverage-mapping"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELKORIN_FUZZ=ON -DVELKORIN_TESTS=OFF -DVELKORIN_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
for target in $targets; do
  cmake --build "$build" --target "${target}_fuzzer" "${target}_seeds" >/dev/null
  seeds="$build/seeds-$target"
  mkdir -p "$seeds"
  "$build/fuzz/$target/${target}_seeds" "$seeds" >/dev/null
  set -- "$seeds"
  [ -d "fuzz/$target/corpus" ] && set -- "$@" "fuzz/$target/corpus"
  [ -d "build-fuzz/corpus-$target" ] && set -- "$@" "build-fuzz/corpus-$target"
  rm -f "$build/$target.profraw"
  LLVM_PROFILE_FILE="$build/$target.profraw" \
    "$build/fuzz/$target/${target}_fuzzer" -runs=0 -close_fd_mask=2 "$@" >"$build/$target.log" 2>&1
  grep '^pipeline:' "$build/$target.log" | tail -n 1 || true
  llvm-profdata-14 merge -sparse "$build/$target.profraw" -o "$build/$target.profdata"
  llvm-cov-14 export -format=text -instr-profile="$build/$target.profdata" \
    "$build/fuzz/$target/${target}_fuzzer" >"$build/$target.json"
  echo "== $target"
  python3 scripts/coverage_summary.py "$build/$target.json" src/render src/viewer src/export
done
