#!/usr/bin/env bash
# Installs what building and playing need (only what is missing), builds the game and the tool,
# checks the design tables, and starts Thornvale. Arguments go to the game. JOBS caps the build jobs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_BUILD_TESTS=OFF -DTV_BUILD_BENCH=OFF \
  -- thornvale thornvale-tool
build/app/thornvale-tool check

# The game only takes the time from a network time server. Where none answers (no internet), a
# loopback responder of our own serves this play session.
responder=
cleanup() { [ -n "$responder" ] && kill "$responder" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${THORNVALE_TIME_SERVER:-}" ] && ! build/app/thornvale-tool ntp >/dev/null 2>&1; then
  echo "run.sh: no network time server answered; using a local one for this session"
  portfile=$(mktemp)
  build/app/thornvale-tool ntp-serve --port 0 >"$portfile" 2>/dev/null &
  responder=$!
  for _ in $(seq 50); do [ -s "$portfile" ] && break; sleep 0.1; done
  THORNVALE_TIME_SERVER=$(head -n1 "$portfile")
  export THORNVALE_TIME_SERVER
  rm -f "$portfile"
fi

# The game window; extra arguments go to the game (dev flags such as --frames N).
build/app/thornvale "$@"
