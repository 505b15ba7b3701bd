#!/usr/bin/env bash
# scripts/build.sh <build-dir> [cmake options...] [-- targets...]
# Configures <build-dir> with exactly these options (afresh whenever they differ from the last
# configure, so a dropped option does not linger in the cache), then builds incrementally: the
# named targets, or everything. JOBS caps the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
opts=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then
    shift
    targets=("$@")
    break
  fi
  opts+=("$1")
  shift
done
jobs=$("$root/scripts/jobs.sh")
# A compiler cache, when the machine has one, shares objects between checkouts and rebuilds.
if command -v ccache >/dev/null 2>&1 && [ -z "${TV_NO_CCACHE:-}" ]; then
  opts+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
stamp="$dir/.configure-options"
wanted=$(printf '%s\n' "-G" "Ninja" "${opts[@]}")
if [ ! -f "$dir/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  # Compiled objects stay: only those whose command line changes are rebuilt.
  rm -f "$dir/CMakeCache.txt"
  cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}"
  printf '%s\n' "$wanted" >"$stamp"
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$jobs"
fi
