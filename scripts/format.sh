#!/usr/bin/env bash
# scripts/format.sh [--check]: formats every C++ source of the project with clang-format
# (.clang-format at the root). With --check it changes nothing and fails, naming the files,
# when one is not formatted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
dirs=(src app tests bench fuzz)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "${dirs[@]}" |
                       grep -E '\.(h|cpp)$' || true)
else
  mapfile -t files < <(find "${dirs[@]}" -name '*.h' -o -name '*.cpp' | sort)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done  # skips deleted files
[ ${#existing[@]} -eq 0 ] && exit 0
if [ $check -eq 0 ]; then
  clang-format -i "${existing[@]}"
  exit 0
fi
mapfile -t bad < <(clang-format --dry-run --Werror "${existing[@]}" 2>&1 |
                   sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (error|warning):.*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "not formatted (scripts/format.sh formats them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
