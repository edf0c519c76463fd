#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests).
set -euo pipefail
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-bench}"
source "$(dirname "$0")/setup.sh"

install_missing
build -DQUOTAVIA_TESTS=OFF -DQUOTAVIA_BENCH=ON
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$BUILD_DIR/bench/quotavia_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
