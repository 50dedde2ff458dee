#!/usr/bin/env bash
# Installs everything Tiptoe needs from Debian's packages, then configures and builds.
# Safe to run again: packages already present are skipped, the build is incremental.
#   scripts/setup.sh [preset]     preset: release (default), debug, sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl-dev
  libbullet-dev librecast-dev libglm-dev libstb-dev nlohmann-json3-dev
  libcurl4-openssl-dev ca-certificates fonts-dejavu-core
  openssl python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset="${1:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
