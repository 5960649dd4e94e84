#!/usr/bin/env bash
# Builds the game's Debian package: a release build of the game in build-package/, its install
# rules packed by CPack's DEB generator, the dependencies found by dpkg-shlibdeps.
# Usage: package.sh [OUTPUT_DIR]   (default: the current folder)
# Then: sudo apt-get install ./fangcoif_VERSION_ARCH.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)"
bash "$root/scripts/install-deps.sh"

build="${FANGCOIF_PACKAGE_BUILD:-$root/build-package}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
  -DFANGCOIF_BENCH=OFF >/dev/null
cmake --build "$build" -j"${FANGCOIF_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB -B "$build/cpack" >"$build/cpack.log") || {
  cat "$build/cpack.log" >&2
  exit 1
}
deb=$(ls "$build"/cpack/fangcoif_*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
