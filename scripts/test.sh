#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test, offscreen, twice: under
# the C locale and under Italian UTF-8, as our users' desktops run.
#   scripts/test.sh             Release build
#   scripts/test.sh --sanitize  Debug build with AddressSanitizer and UBSan
set -euo pipefail
source "$(dirname "$0")/setup.sh"

SANITIZE=0
[ "${1:-}" = "--sanitize" ] && SANITIZE=1

install_missing
# The benchmarks are built too (not run), so that they keep building.
if [ "$SANITIZE" = 1 ]; then
  BUILD_DIR="$ROOT/build-sanitize"
  BUILD_TYPE=Debug
  build -DQUOTAVIA_TESTS=ON -DQUOTAVIA_BENCH=ON -DQUOTAVIA_SANITIZE=ON
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  build -DQUOTAVIA_TESTS=ON -DQUOTAVIA_BENCH=ON
fi
export QT_QPA_PLATFORM=offscreen

italian_locale() {
  if locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
    return 0
  fi
  # No system-wide Italian locale: build one into a private folder.
  local dir="$BUILD_DIR/locale"
  if [ ! -d "$dir/it_IT.UTF-8" ]; then
    mkdir -p "$dir"
    localedef -i it_IT -f UTF-8 "$dir/it_IT.UTF-8" 2>/dev/null || [ -d "$dir/it_IT.UTF-8" ]
  fi
  export LOCPATH="$dir"
}

cd "$BUILD_DIR"
echo "== Tests under LANG=C"
LANG=C LC_ALL=C ctest --output-on-failure --parallel "$(nproc)"
italian_locale
echo "== Tests under LANG=it_IT.UTF-8"
LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 ctest --output-on-failure --parallel "$(nproc)"
