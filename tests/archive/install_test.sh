#!/usr/bin/env bash
# Installs into a scratch prefix and checks that the desktop learns the
# document type and opens it with the program: install_test.sh BUILD PROBE
set -euo pipefail
BUILD="$1"
PROBE="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/pre fix"

# Installs to other prefixes run at the same time (parallel tests): the
# install writes under its prefix only, never into the build folder.
before="$tmp/before"
touch "$before"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
written="$(find "$BUILD/archive" -newer "$before" -print)"
[ -z "$written" ] || { echo "the install wrote into the build folder: $written" >&2; exit 1; }
test -x "$prefix/bin/quotavia"
desktop="$prefix/share/applications/quotavia.desktop"
grep -qxF "Exec=\"$prefix/bin/quotavia\" %F" "$desktop"
grep -qxF "MimeType=application/x-quotavia-archive;" "$desktop"

update-mime-database "$prefix/share/mime" 2>/dev/null
grep -qxF "50:application/x-quotavia-archive:*.qvarc" "$prefix/share/mime/globs2"

# Qt asks the same database as the file manager.
export XDG_DATA_HOME="$tmp/home" XDG_DATA_DIRS="$prefix/share:/usr/share"
"$PROBE" salvaconnome "$tmp/Doc.QVARC" 2>/dev/null
cp "$tmp/Doc.QVARC" "$tmp/plain-sqlite"
check() {
  local got
  got="$("$PROBE" tipo "$1")"
  [ "$got" = "$2" ] || { echo "$1: $got, expected $2" >&2; exit 1; }
}
check "$tmp/Doc.QVARC" application/x-quotavia-archive
check "$tmp/plain-sqlite" application/vnd.sqlite3
echo "declared: application/x-quotavia-archive"
