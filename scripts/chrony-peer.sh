#!/usr/bin/env bash
# scripts/chrony-peer.sh <cache-dir>: Debian's chronyd for the tests' real time-server peer,
# downloaded and unpacked under <cache-dir> (never installed: no package changes, no service is
# touched); prints the path of its chronyd. The tests start it with their own config and pid file.
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
exe="$dir/root/usr/sbin/chronyd"
if [ ! -x "$exe" ]; then
  rm -rf "$dir/root" "$dir"/chrony_*.deb
  if ! (cd "$dir" && apt-get download -qq chrony >&2 2>/dev/null); then
    # A machine whose package lists were never fetched.
    if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
    "${SUDO[@]}" apt-get update -qq
    (cd "$dir" && apt-get download -qq chrony >&2)
  fi
  dpkg-deb -x "$dir"/chrony_*.deb "$dir/root"
fi
if ! "$exe" --version >/dev/null 2>&1; then
  echo "chrony-peer: $exe does not run here:" >&2
  "$exe" --version >&2 || true
  exit 1
fi
echo "$exe"
