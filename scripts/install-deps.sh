#!/usr/bin/env bash
# The one list of Debian packages Splat Duel needs to build, run and test.
# Installs only what is missing; safe to run again. Needs root (or sudo) when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libegl1-mesa-dev libgles2-mesa-dev mesa-utils
  libbullet-dev
  libopenal-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  nlohmann-json3-dev
  libstb-dev libtinygltf-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  glslang-tools
  xvfb xauth
  sox
  libvorbis-dev
  libcli11-dev
  clang-format
  libcurl4-openssl-dev
  assimp-testmodels assimp-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
