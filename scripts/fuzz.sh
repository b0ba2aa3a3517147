#!/bin/sh
# Fuzzes with libFuzzer: builds the targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, writes their seeds with the level writer, then fuzzes
# the targets side by side, each for SECONDS with JOBS parallel jobs, and prints each one's
# executions, coverage and every finding. Exits 1 when anything was found.
#   loader    the level reader and the exporter on level files (seeds: levels of every
#             generation)
#   pipeline  level descriptions written and loaded, then everything after the load (seeds: its
#             corpus in fuzz/pipeline/corpus and descriptions of every generation)
# The corpora grow in build-fuzz/corpus-TARGET from run to run; crashing inputs land in
# build-fuzz/artifacts. scripts/test.sh runs every target for 60 seconds.
#   scripts/fuzz.sh SECONDS [JOBS] [TARGET...]     (all targets when none is named)
set -eu
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [JOBS] [TARGET...]" >&2
  exit 2
fi
seconds=$1
jobs=${2:-1}
shift
[ $# -gt 0 ] && shift
targets=${*:-loader pipeline}

scripts/setup.sh fuzz

build=build-fuzz
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Line tables are all the reports need.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1" \
  -DVELKORIN_FUZZ=ON -DVELKORIN_TESTS=OFF -DVELKORIN_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
mkdir -p "$build/artifacts"

for target in $targets; do
  if ! cmake --build "$build" --target "${target}_fuzzer" "${target}_seeds" >"$build/build.log" 2>&1; then
    tail -n 40 "$build/build.log" >&2
    exit 1
  fi
  mkdir -p "$build/seeds-$target" "$build/corpus-$target"
  "$build/fuzz/$target/${target}_seeds" "$build/seeds-$target" >/dev/null
done

# One target: fuzzes it, then writes its report into $build/report-TARGET and its status (0 for
# no finding) into $build/status-TARGET.
fuzz_target() {
  target=$1
  seeds="$build/seeds-$target"
  corpus="$build/corpus-$target"
  kept=""
  [ -d "fuzz/$target/corpus" ] && kept="fuzz/$target/corpus"

  log="$build/fuzz-$target.log"
  # Each input is at most a few megabytes (the demo levels). The format lets a small file ask
  # for more than that: every mesh pointer gets its own copy of its mesh (up to 4 GiB in all,
  # past which the reader refuses the file), and a TR4 chunk may inflate about a thousandfold.
  # The limits sit just above what a level may lawfully ask for, so that only more than that is
  # a finding. The pipeline's messages about faulty faces go to standard error: closed.
  set -- -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    -max_len=4194304 -timeout=60 -malloc_limit_mb=4200 -rss_limit_mb=12288 -close_fd_mask=2
  if [ "$jobs" -gt 1 ]; then
    set -- "$@" -fork="$jobs" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1
  fi
  status=0
  # shellcheck disable=SC2086
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1" \
    "$build/fuzz/$target/${target}_fuzzer" "$@" "$corpus" "$seeds" $kept >"$log" 2>&1 || status=$?

  report="$build/report-$target"
  # Executions: the final stats of a single process, or the last progress line of fork mode.
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ -z "$executions" ]; then
    executions=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
  fi
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  corpus_size=$(grep -o 'corp: [0-9]*' "$log" | tail -n 1)
  {
    echo "$target: executions ${executions:-unknown} in $seconds s with $jobs job(s)," \
      "${coverage:-cov: unknown}, ${corpus_size:-corp: unknown}"
    grep '^pipeline:' "$log" | tail -n 1 || true
  } >"$report"
  found=$(find "$build/artifacts" -type f -name "$target-*" | sort)
  if [ -n "$found" ]; then
    {
      echo "$target: findings (inputs in $build/artifacts):"
      echo "$found"
      grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | sort | uniq -c | head -n 20 || true
    } >>"$report"
    echo 1 >"$build/status-$target"
  elif [ "$status" -ne 0 ]; then
    {
      echo "$target: the fuzzer stopped with status $status; see $log"
      tail -n 20 "$log"
    } >>"$report"
    echo 1 >"$build/status-$target"
  else
    echo "$target: no crashes" >>"$report"
    echo 0 >"$build/status-$target"
  fi
}

for target in $targets; do
  fuzz_target "$target" &
done
wait
failed=0
for target in $targets; do
  cat "$build/report-$target"
  [ "$(cat "$build/status-$target")" = 0 ] || failed=1
done
exit "$failed"
