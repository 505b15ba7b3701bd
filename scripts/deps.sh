#!/usr/bin/env bash
# scripts/deps.sh run|test: installs the Debian packages that building and playing need (run), or
# those and what the tests need on top (test); only the missing ones. Nothing is removed: apt-get
# refuses any install that would remove a package. None of these packages brings a service.
set -euo pipefail
RUN_PKGS=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libtweeny-dev
  fonts-wqy-microhei fonts-noto-color-emoji
)
TEST_PKGS=(
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3
  # the libraries the unpacked chronyd of the time-server tests runs on (scripts/chrony-peer.sh)
  libcap2 libedit2 libgnutls30 libnettle8 libseccomp2
)
case ${1:-} in
  run) PKGS=("${RUN_PKGS[@]}") ;;
  test) PKGS=("${RUN_PKGS[@]}" "${TEST_PKGS[@]}") ;;
  *) echo "usage: scripts/deps.sh run|test" >&2; exit 2 ;;
esac
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
