#!/usr/bin/env bash
# Installs the build and test dependencies on Debian 12 (--build-only: just
# what building the bundle and corvel-host needs). Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev binutils
  libgtest-dev libgmock-dev libbenchmark-dev
  libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev zlib1g-dev libfreetype-dev fonts-liberation2
  libsndfile1-dev xvfb xclip
  libcairo2-dev
  dpkg-dev
  lv2-dev liblilv-dev lilv-utils serdi sordi
)
# The main job (run-demo.sh) needs only what builds the bundle and the tool.
if [ "${1:-}" = "--build-only" ]; then
  packages=(build-essential cmake ninja-build pkg-config libsndfile1-dev libxcb1-dev
    libxcb-damage0-dev zlib1g-dev libfreetype-dev fonts-liberation2 lv2-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
