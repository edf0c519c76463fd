#!/usr/bin/env bash
# Sets up what is missing, builds and starts Quotavia.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

# xdg-utils: the desktop's opener, which hands the read-me to its program.
install_missing xdg-utils
build -DQUOTAVIA_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: Quotavia is a desktop program and needs a graphical session." >&2
  echo "Built: $BUILD_DIR/bin/quotavia" >&2
  exit 1
fi
exec "$BUILD_DIR/bin/quotavia" "$@"
