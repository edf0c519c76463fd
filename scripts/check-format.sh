#!/usr/bin/env bash
# Checks that every tracked C++ source and header is as clang-format writes it
# with the project's .clang-format; names each file and line that differs.
# (clang-format -i FILE formats one.)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup.sh lists it)" >&2; exit 1; }
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --style=file --dry-run -Werror
echo "Format: every file as clang-format writes it."
