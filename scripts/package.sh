#!/usr/bin/env bash
# Builds the game's Debian package: a release build of the game in build-package/, its install
# rules packed by CPack's DEB generator, the dependencies found by dpkg-shlibdeps. As Debian
# keeps games, the program goes to /usr/games and its pictures and sounds to /usr/share/fangcoif.
# Usage: package.sh [OUTPUT_DIR]   (default: the current folder)
# FANGCOIF_ASSETS_FROM=BUILD_TREE takes the pictures, sounds and icons that tree generated.
# FANGCOIF_PACKAGE_BUILD=FOLDER builds in another folder; FANGCOIF_HOMEPAGE=URL gives the
# package's Homepage field and the software centre's link (none by default).
# Two builds of one commit give the same bytes, whatever their folders: the files' dates and
# the changelog's are the last commit's (SOURCE_DATE_EPOCH, when set, wins).
# Then: sudo apt-get install ./fangcoif_VERSION_ARCH.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)"
build="$(realpath -m "${FANGCOIF_PACKAGE_BUILD:-$root/build-package}")"
# The folders' paths go into the compiler's options, which split at spaces.
case "$root$build" in
  *[[:space:]=]*)
    echo "package.sh: the source folder ($root) and the build folder ($build) may hold no" \
      "spaces or '='" >&2
    exit 1
    ;;
esac
cd "$root"
bash "$root/scripts/install-deps.sh"
# The folders CPack makes on the way (usr/, usr/games/, ...) take their modes from the umask,
# as they do in Debian's own package builds, which set this one.
umask 0022

# Debian's hardening flags, as its own packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# No folder of this build is compiled into the program (file names in the debug information
# and in messages, and the build id computed over them): the source folder is ".", the build
# folder "build". GCC tries the last map first, and the build folder may lie inside the source.
maps="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
  -DFANGCOIF_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games "-DFANGCOIF_ASSETS_FROM=${FANGCOIF_ASSETS_FROM:-}" \
  "-DFANGCOIF_HOMEPAGE=${FANGCOIF_HOMEPAGE:-}" \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $maps" \
  "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS) $maps" \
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
