#!/usr/bin/env bash
# Installs what is missing, builds, and starts Thornvale.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build/app/thornvale-tool check assets
# The game window; extra arguments go to the game (dev flags such as --frames N).
exec build/app/thornvale "$@"
