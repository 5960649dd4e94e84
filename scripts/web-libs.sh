#!/usr/bin/env bash
# Builds the libraries of the web version with emcc into CACHE, from Debian's own source
# packages: SDL2 (Emscripten video, audio and WebGL renderer), zlib, libpng and libjpeg-turbo
# (the engine decodes pictures with them itself, as natively) and SDL2_mixer (WAV, and OGG
# through the stb_vorbis it carries). Fixed file lists are compiled directly, with no configure
# step.
# A finished cache is kept: a second run does nothing, unless this recipe changed since.
#   bash scripts/web-libs.sh CACHE
set -euo pipefail
cache="$(mkdir -p "$1" && cd "$1" && pwd)"
stamp="$cache/libraries.done"
recipe="$(sha256sum "$0" | cut -d' ' -f1)"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && exit 0
rm -f "$stamp"

jobs="$(nproc)"
src="$cache/src"
obj="$cache/obj"
rm -rf "$src" "$obj" "$cache/lib" "$cache/include"
mkdir -p "$src" "$obj" "$cache/lib" "$cache/include/SDL2"

echo "Fetching the library sources (Debian source packages)..."
fetch() { (cd "$src" && apt-get source -qq libsdl2 libsdl2-mixer libpng1.6 libjpeg-turbo zlib >/dev/null); }
if ! fetch; then
  # Lists older than the mirror name versions it no longer serves: refreshed once, then again.
  as_root=()
  [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1 && as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  rm -rf "${src:?}"/*
  fetch
fi
one_dir() {  # the unpacked folder of a source package
  local found
  found="$(find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)"
  [ -n "$found" ] || { echo "web-libs: the source of $1 did not unpack" >&2; exit 1; }
  echo "$found"
}
sdl="$(one_dir libsdl2)"
mixer="$(one_dir libsdl2-mixer)"
png="$(one_dir libpng1.6)"
zlib="$(one_dir zlib)"
jpeg="$(one_dir libjpeg-turbo)"

# compile NAME FLAGS... -- FILES...: every file to an object of its own, in parallel, then
# one archive lib NAME.a.
compile() {
  local name="$1"
  shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local out="$obj/$name"
  mkdir -p "$out"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f="$1"; shift; o="$0/$(echo "$f" | tr / _).o"; emcc -O2 "$@" -c "$f" -o "$o" || exit 255' \
    "$out" {} "${flags[@]}"
  rm -f "$cache/lib/$name.a"
  emar rcs "$cache/lib/$name.a" "$out"/*.o
  echo "  built $name.a"
}

echo "Building the libraries with emcc on $jobs cores..."
sdl_files=()
for dir in . atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power \
  render sensor stdlib thread timer video \
  render/opengles2 render/software video/emscripten video/dummy video/yuv2rgb \
  audio/emscripten audio/dummy audio/disk joystick/emscripten joystick/virtual haptic/dummy \
  sensor/dummy loadso/dlopen power/emscripten filesystem/emscripten timer/unix \
  thread/generic locale/emscripten misc/emscripten; do
  for f in "$sdl/src/$dir"/*.c; do sdl_files+=("$f"); done
done
compile libSDL2 -I"$sdl/include" -I"$sdl/src" -- "${sdl_files[@]}"

# As zlib's configure does: every user of zlib.h sees the same 64-bit file offsets.
sed -i 's|^#ifdef HAVE_UNISTD_H    /\* may be set to #if 1 by ./configure \*/|#if 1|' "$zlib/zconf.h"
grep -q '^#if 1$' "$zlib/zconf.h" || { echo "web-libs: zconf.h has changed its form" >&2; exit 1; }
compile libz -I"$zlib" -- "$zlib"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c

cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
compile libpng -I"$png" -I"$zlib" -DPNG_ARM_NEON_OPT=0 -- \
  "$png"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c

# libjpeg-turbo's headers as its CMake configures them for a 32-bit target without SIMD: the
# libjpeg 6b interface of Debian's libjpeg, arithmetic coding and the in-memory source.
jpeg_version="$(sed -n 's/^set(VERSION \([0-9.]*\))$/\1/p' "$jpeg/CMakeLists.txt")"
[ -n "$jpeg_version" ] || { echo "web-libs: no version in libjpeg-turbo's CMakeLists.txt" >&2; exit 1; }
IFS=. read -r jpeg_major jpeg_minor jpeg_patch <<<"$jpeg_version"
sed -e "s/@JPEG_LIB_VERSION@/62/" -e "s/@VERSION@/$jpeg_version/" \
  -e "s/@LIBJPEG_TURBO_VERSION_NUMBER@/$(printf '%d%03d%03d' "$jpeg_major" "$jpeg_minor" "$jpeg_patch")/" \
  -e "s/@BITS_IN_JSAMPLE@/8/" \
  -e 's/^#cmakedefine \(C_ARITH_CODING_SUPPORTED\|D_ARITH_CODING_SUPPORTED\|MEM_SRCDST_SUPPORTED\) 1$/#define \1 1/' \
  -e 's|^#cmakedefine \([A-Z_]*\).*$|/* #undef \1 */|' "$jpeg/jconfig.h.in" >"$jpeg/jconfig.h"
sed -e 's/@BUILD@/debian/' -e 's/@INLINE@/__inline__ __attribute__((always_inline))/' \
  -e 's/@THREAD_LOCAL@/__thread/' -e 's/@CMAKE_PROJECT_NAME@/libjpeg-turbo/' \
  -e "s/@VERSION@/$jpeg_version/" -e 's/@SIZE_T@/4/' \
  -e 's/^#cmakedefine HAVE_BUILTIN_CTZL$/#define HAVE_BUILTIN_CTZL/' \
  -e 's|^#cmakedefine \([A-Z_]*\).*$|/* #undef \1 */|' "$jpeg/jconfigint.h.in" >"$jpeg/jconfigint.h"
sed -e 's/@COPYRIGHT_YEAR@/1991-2023/' "$jpeg/jversion.h.in" >"$jpeg/jversion.h"
if grep -q '@\|#cmakedefine' "$jpeg"/{jconfig,jconfigint,jversion}.h; then
  echo "web-libs: libjpeg-turbo's configured headers have changed their form" >&2
  exit 1
fi
compile libjpeg -I"$jpeg" -- "$jpeg"/{jcapimin,jcapistd,jccoefct,jccolor,jcdctmgr,jchuff,jcicc,jcinit,jcmainct,jcmarker,jcmaster,jcomapi,jcparam,jcphuff,jcprepct,jcsample,jctrans,jdapimin,jdapistd,jdatadst,jdatasrc,jdcoefct,jdcolor,jddctmgr,jdhuff,jdicc,jdinput,jdmainct,jdmarker,jdmaster,jdmerge,jdphuff,jdpostct,jdsample,jdtrans,jerror,jfdctflt,jfdctfst,jfdctint,jidctflt,jidctfst,jidctint,jidctred,jquant1,jquant2,jutils,jmemmgr,jmemnobs,jaricom,jcarith,jdarith,jsimd_none}.c

compile libSDL2_mixer -I"$sdl/include" -I"$mixer/include" -I"$mixer/src" -I"$mixer/src/codecs" \
  -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -- \
  "$mixer"/src/*.c "$mixer"/src/codecs/{load_aiff,load_voc,music_wav,music_ogg,music_ogg_stb,mp3utils}.c

cp "$sdl"/include/*.h "$cache/include/SDL2/"
cp "$mixer/include/SDL_mixer.h" "$cache/include/SDL2/"
cp "$zlib/zlib.h" "$zlib/zconf.h" "$cache/include/"
# The engine decodes pictures with libpng and libjpeg itself.
cp "$png/png.h" "$png/pngconf.h" "$png/pnglibconf.h" "$cache/include/"
cp "$jpeg"/{jpeglib,jconfig,jmorecfg,jerror}.h "$cache/include/"
# The game's JSON library is header-only: the web build takes Debian's copy of its headers.
cp -r /usr/include/nlohmann "$cache/include/"
rm -rf "$obj"
echo "$recipe" >"$stamp"
echo "Libraries ready in $cache/lib"
