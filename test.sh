#!/usr/bin/env bash
# Installs what building and the tests need (only what is missing), checks the formatting, builds
# the normal and the sanitizer build with warnings as errors, and runs every test in both. JOBS caps
# the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
# A first run writes its three builds (about 4 GB); say so up front rather than fail at a link.
avail_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ ! -d build-asan ] && [ "${avail_kb:-0}" -lt $((5 * 1024 * 1024)) ]; then
  echo "test.sh: warning: $((avail_kb / 1024)) MB free here; a first run needs about 4 GB" >&2
fi
jobs=$(scripts/jobs.sh)
# The time-server tests' real peer: chrony unpacked into the build's cache, never installed.
TV_CHRONYD=$(scripts/chrony-peer.sh build/cache/chrony)
export TV_CHRONYD
status=0
scripts/format.sh --check || status=1
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs") || status=1
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTV_SANITIZE=ON -DTV_BUILD_BENCH=OFF -DTV_WERROR=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs") || status=1
# The ad and store tests once more under ThreadSanitizer: those services answer from threads of
# their own.
{ scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_TSAN=ON -DTV_BUILD_BENCH=OFF \
  -DTV_WERROR=ON -- test_ads test_store &&
  THORNVALE_ASSETS="$PWD/assets" TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/test_ads --gtest_brief=1 &&
  THORNVALE_ASSETS="$PWD/assets" TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/test_store --gtest_brief=1; } ||
  status=1
if [ $status -ne 0 ]; then echo "test.sh: FAILED"; else echo "test.sh: all tests passed"; fi
exit $status
