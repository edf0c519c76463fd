#!/usr/bin/env bash
# Builds the document loader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UBSan) and feeds it RUNS inputs (default 100000), starting from the documents
# kept in tests/archive. Not part of the tests.
#   scripts/fuzz.sh [RUNS] [extra libFuzzer flags...]
set -euo pipefail
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-fuzz}"
BUILD_TYPE=RelWithDebInfo
source "$(dirname "$0")/setup.sh"

RUNS="${1:-100000}"
shift || true
install_missing clang libclang-rt-dev
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
  -DCMAKE_CXX_COMPILER=clang++ -DQUOTAVIA_TESTS=OFF -DQUOTAVIA_SANITIZE=ON -DQUOTAVIA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=all" >/dev/null
cmake --build "$BUILD_DIR" --parallel --target archive_fuzz

# Documents are written and rewritten for every input: keep them in memory.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
corpus="$BUILD_DIR/fuzz-corpus"
logs="$BUILD_DIR/fuzz-logs"
rm -rf "$logs"
mkdir -p "$corpus" "$logs"
JOBS="${JOBS:-$(nproc)}"
cd "$logs"
"$BUILD_DIR/tests/archive/fuzz/archive_fuzz" -runs=$(((RUNS + JOBS - 1) / JOBS)) -jobs="$JOBS" \
  -workers="$JOBS" -max_len=16384 -timeout=3 -print_final_stats=1 "$@" \
  "$corpus" "$ROOT/tests/archive/data" "$ROOT/tests/archive/fuzz/seeds" >/dev/null 2>&1 || true

# Every job must have run to its end without a report.
if grep -lE "ERROR: |FAULT:|runtime error|Sanitizer|crash-|timeout-|oom-" fuzz-*.log; then
  echo "The fuzz target found a fault: see $logs" >&2
  exit 1
fi
done_jobs=$(grep -c "^Done [0-9]* runs" fuzz-*.log | awk -F: '{s+=$2} END {print s}')
runs=$(grep -h "^stat::number_of_executed_units" fuzz-*.log | awk '{s+=$2} END {print s}')
if [ "$done_jobs" -ne "$JOBS" ]; then
  echo "Only $done_jobs of $JOBS jobs finished: see $logs" >&2
  exit 1
fi
echo "archive_fuzz: $runs inputs in $JOBS jobs, no fault (corpus: $(ls "$corpus" | wc -l) files)"
