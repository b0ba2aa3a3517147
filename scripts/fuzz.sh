#!/bin/sh
# Fuzzes the level reader and the exporter: builds their libFuzzer target with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, writes a seed corpus with the
# level writer (every generation, the demo levels included), then fuzzes for SECONDS with JOBS
# parallel jobs and prints the number of executions and every crash found. The corpus grows in
# build-fuzz/corpus from run to run; crashing inputs land in build-fuzz/artifacts.
#   scripts/fuzz.sh SECONDS [JOBS]
set -eu
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [JOBS]" >&2
  exit 2
fi
seconds=$1
jobs=${2:-1}

scripts/setup.sh fuzz

build=build-fuzz
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELKORIN_FUZZ=ON -DVELKORIN_TESTS=OFF -DVELKORIN_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" --target loader_fuzzer
seeds="$build/seeds"
mkdir -p "$seeds" "$build/corpus" "$build/artifacts"
if cmake --build "$build" --target loader_seeds >/dev/null 2>&1; then
  "$build/fuzz/loader/loader_seeds" "$seeds"
else
  echo "note: the level writer is not there; fuzzing from the existing corpus only" >&2
fi

log="$build/fuzz.log"
# Each input is at most a few megabytes (the demo levels). The format lets a small file ask for
# more than that: every mesh pointer gets its own copy of its mesh (up to 4 GiB in all, past which
# the reader refuses the file), and a TR4 chunk may inflate about a thousandfold. The limits sit
# just above what a level may lawfully ask for, so that only more than that is a finding.
set -- -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
  -max_len=4194304 -timeout=60 -malloc_limit_mb=4200 -rss_limit_mb=12288
if [ "$jobs" -gt 1 ]; then
  set -- "$@" -fork="$jobs" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1
fi
status=0
ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1" \
  "$build/fuzz/loader/loader_fuzzer" "$@" "$build/corpus" "$seeds" >"$log" 2>&1 || status=$?

# Executions: the final stats of a single process, or the last progress line of fork mode.
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
if [ -z "$executions" ]; then
  executions=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
fi
echo "executions: ${executions:-unknown} in $seconds s with $jobs job(s)"
found=$(find "$build/artifacts" -type f | sort)
if [ -n "$found" ]; then
  echo "findings (inputs in $build/artifacts):"
  echo "$found"
  grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | sort | uniq -c | head -n 20 || true
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "the fuzzer stopped with status $status; see $log" >&2
  tail -n 20 "$log" >&2
  exit "$status"
fi
echo "no crashes"
