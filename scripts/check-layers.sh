#!/usr/bin/env bash
# Checks that every include between the project's folders runs downward:
# a folder includes only itself and the folders below it. tests/X may use
# what X may, X itself and tests/support.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers, lowest first; each folder with the folders it may include.
declare -A MAY=(
  [numbers]=""
  [database]=""
  [rules]="numbers"
  [archive]="numbers database"
  [platform]="numbers"
  [window]="numbers database rules archive platform"
  [app]="numbers database rules archive platform window"
)

status=0
check() {  # file, folder it belongs to, allowed folders
  local file=$1 own=$2 allowed=$3 line target
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%/*}
    [ -n "${MAY[$target]+x}" ] || [ "$target" = tests ] || continue
    case " $own $allowed " in
      *" $target "*) ;;
      *) echo "$file: includes $target/, above $own/ ($line)"; status=1 ;;
    esac
  done < <(grep -h '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]*/' "$file" || true)
}

for folder in "${!MAY[@]}"; do
  while IFS= read -r f; do check "$f" "$folder" "${MAY[$folder]}"; done \
    < <(git ls-files -- "$folder/*.h" "$folder/*.cpp")
  while IFS= read -r f; do check "$f" "$folder" "${MAY[$folder]} tests/support tests"; done \
    < <(git ls-files -- "tests/$folder/*.h" "tests/$folder/*.cpp")
done
# The test support sits over the platform layer only.
while IFS= read -r f; do check "$f" tests "numbers platform"; done \
  < <(git ls-files -- "tests/support/*.h" "tests/support/*.cpp")

[ "$status" = 0 ] && echo "Includes run downward."
exit "$status"
