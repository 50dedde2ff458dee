#!/usr/bin/env bash
# Installs everything Tiptoe needs from Debian's packages, then configures and builds.
# Safe to run again: packages already present are skipped, the build is incremental.
#   scripts/setup.sh [preset]     preset: release (default), debug, sanitize
# One line per step; a step's full output is shown only when it fails (and kept in
# build/setup-<step>.log). SETUP_VERBOSE=1 shows everything as it happens.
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

mkdir -p build
# step ID TEXT COMMAND...: runs the command quietly, says one line, and on failure
# shows the whole log and stops.
step() {
  local log="build/setup-$1.log" name="$2"
  shift 2
  if [ "${SETUP_VERBOSE:-0}" = 1 ]; then
    echo "setup: $name"
    "$@"
    return
  fi
  printf 'setup: %s ... ' "$name"
  if "$@" >"$log" 2>&1; then
    echo "ok"
  else
    local code=$?
    echo "FAILED (exit $code)"
    cat "$log"
    echo "setup: '$name' failed; the log above is kept in $log"
    exit "$code"
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  step apt-update "package lists" "${sudo_cmd[@]}" apt-get update -qq
  step apt-install "installing ${#missing[@]} packages: ${missing[*]}" \
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all ${#packages[@]} packages present"
fi

preset="${1:-release}"
step "configure-$preset" "configure $preset" cmake --preset "$preset"
step "build-$preset" "build $preset" cmake --build --preset "$preset"
