#!/usr/bin/env bash
# Builds the game's Debian package: a release build of the game in build-package/, its install
# rules packed by CPack's DEB generator, the dependencies found by dpkg-shlibdeps. As Debian
# keeps games, the program goes to /usr/games and its pictures and sounds to /usr/share/fangcoif.
# Usage: package.sh [OUTPUT_DIR]   (default: the current folder)
# FANGCOIF_ASSETS_FROM=BUILD_TREE takes the pictures, sounds and icons that tree generated.
# Then: sudo apt-get install ./fangcoif_VERSION_ARCH.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)"
# dpkg-buildflags maps the source folder's paths relative to the current one.
cd "$root"
bash "$root/scripts/install-deps.sh"

build="${FANGCOIF_PACKAGE_BUILD:-$root/build-package}"
# Debian's hardening flags, as its own packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
  -DFANGCOIF_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games "-DFANGCOIF_ASSETS_FROM=${FANGCOIF_ASSETS_FROM:-}" \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"${FANGCOIF_JOBS:-$(nproc)}"
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB -B "$build/cpack" >"$build/cpack.log") || {
  cat "$build/cpack.log" >&2
  exit 1
}
deb=$(ls "$build"/cpack/fangcoif_*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
