#!/usr/bin/env bash
# The program finds its resources folder from its own path, in the build tree
# and once installed, whatever the working directory; moved away from it, it
# goes on without the pictures.
#   install_test.sh BUILD_DIR PROBE (the probe is built into BUILD_DIR/bin)
set -euo pipefail
BUILD_DIR="$1"
PROBE="$2"
export QT_QPA_PLATFORM=offscreen
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp"

expect_found() {  # expect_found PROGRAM FOLDER
  local out
  out="$(cd / && "$1")"
  local expected
  expected="folder $(cd "$2" && pwd -P)
document_new.png 32x32
folder.png 32x32
save.png 32x32
print.png 32x32
quotavia.jpg 425x290
readme yes"
  if [ "$out" != "$expected" ]; then
    echo "FAIL: $1 found:" >&2
    echo "$out" >&2
    echo "expected:" >&2
    echo "$expected" >&2
    exit 1
  fi
}

# Build tree: bin/ beside share/quotavia.
[ -x "$BUILD_DIR/bin/quotavia" ] || { echo "FAIL: no $BUILD_DIR/bin/quotavia" >&2; exit 1; }
expect_found "$PROBE" "$BUILD_DIR/share/quotavia"

# Installed: the program and the folder.
cmake --install "$BUILD_DIR" --prefix "$tmp/prefix" >/dev/null
[ -x "$tmp/prefix/bin/quotavia" ] || { echo "FAIL: quotavia not installed in bin/" >&2; exit 1; }
for f in document_new.png folder.png save.png print.png quotavia.jpg "Quotavia Leggimi!.rtf"; do
  [ -f "$tmp/prefix/share/quotavia/$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
done
cp "$PROBE" "$tmp/prefix/bin/"
expect_found "$tmp/prefix/bin/$(basename "$PROBE")" "$tmp/prefix/share/quotavia"

# Elsewhere, with a resources folder in the working directory: not used.
mkdir -p "$tmp/alone/bin" "$tmp/alone/share"
cp "$PROBE" "$tmp/alone/bin/"
out="$(cd "$tmp/prefix/bin" && "$tmp/alone/bin/$(basename "$PROBE")")"
case "$out" in
  "folder "$'\n'"document_new.png null"*"readme no") ;;
  *) echo "FAIL: without a resources folder the probe found:" >&2; echo "$out" >&2; exit 1 ;;
esac
echo "ok"
