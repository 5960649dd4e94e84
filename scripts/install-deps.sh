#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the game need, and any
# further packages named as arguments (the benchmarks' own). Does nothing when they are all
# present already.
#   bash scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev libglx-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev libcairo2-dev libjpeg-dev libpng-dev zlib1g-dev libvorbis-dev
  libimagequant-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-utils imagemagick jq openbox
  dpkg-dev desktop-file-utils appstream lintian man-db
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
