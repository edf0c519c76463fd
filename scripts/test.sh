#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test, offscreen.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing
build -DQUOTAVIA_TESTS=ON
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
