#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds.
# Sourced by run.sh and test.sh; BUILD_DIR and BUILD_TYPE may be set.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"

PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev
          libbenchmark-dev fonts-dejavu-core unrtf)
# The database object speaks to SQLite through its C interface.
PACKAGES+=(libsqlite3-dev)
# A test reads a saved document with the sqlite3 command.
PACKAGES+=(sqlite3)
# Printing tests read the PDF they print with pdfinfo and pdftoppm.
PACKAGES+=(poppler-utils)
# The benchmarks' bare SQLite floor uses SQLite's C interface.
PACKAGES+=(libsqlite3-dev)
# Qt's own dialogs in Italian (qtbase_it.qm).
PACKAGES+=(qt6-translations-l10n)
# scripts/check-format.sh checks the sources' format with clang-format.
PACKAGES+=(clang-format)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@" >/dev/null
  cmake --build "$BUILD_DIR" --parallel
}
