#!/usr/bin/env bash
# fuzz/run.sh [SECONDS] [TARGET...]: builds the fuzz targets (clang, libFuzzer) in build-fuzz and
# runs each for SECONDS (default 60). The checked-in corpora are only read: what the fuzzer finds
# goes to build-fuzz/corpus/<target>, crashes to build-fuzz/artifacts/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_loader table_loader sntp_reply)
out="$root/build-fuzz"
if [ ! -f "$out/build.ninja" ]; then
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTV_FUZZ=ON -DTV_SANITIZE=ON \
    -DTV_BUILD_UI=OFF -DTV_BUILD_BENCH=OFF
fi
for t in "${targets[@]}"; do
  cmake --build "$out" --target "fuzz_$t"
done
for t in "${targets[@]}"; do
  # Large enough for the deepest and the widest seeds (nesting and many members).
  case $t in
    sntp_reply) max_len=2048 ;;
    *) max_len=1048576 ;;
  esac
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
  "$out/fuzz/fuzz_$t" -max_len=$max_len -max_total_time="$secs" -rss_limit_mb=4096 \
    -artifact_prefix="$out/artifacts/$t/" "$out/corpus/$t" "$root/fuzz/corpus/$t"
done
