#!/usr/bin/env bash
# Builds the web version of the game: its libraries once (into the build folder's libs/), then
# the game with the first part of its package preloaded and the rest streamed after the start, a
# service worker that keeps the build for offline play, and gzip copies beside the page's files.
# Prints the folder to serve and how.
#   bash scripts/web.sh [RESOURCES]
# RESOURCES is a package folder a native build made; without it the package is built in build/.
# FANGCOIF_WEB_BUILD is the folder to build in (build-web unless set), FANGCOIF_JOBS the number
# of compilers to run at once (the machine's cores unless set).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-web-deps.sh"

jobs="${FANGCOIF_JOBS:-$(nproc)}"
if [ $# -ge 1 ]; then
  resources="$(cd "$1" && pwd)"
else
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
    -DFANGCOIF_BENCH=OFF >/dev/null
  cmake --build "$root/build" -j"$jobs" --target fangcoif_assets
  resources="$root/build/resources"
fi
[ -f "$resources/manifest.json" ] || { echo "web: no package in $resources" >&2; exit 1; }

# Debian's Emscripten runs on Debian's node, which finds its modules there.
export NODE_PATH=/usr/share/nodejs
web="${FANGCOIF_WEB_BUILD:-$root/build-web}"
# The package in its parts: the first preloaded (index.data), the rest streamed (rest.data),
# the page's icons beside it.
python3 "$root/web/split_package.py" "$resources" "$web/package"
bash "$root/scripts/web-libs.sh" "$web/libs"
emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
  -DFANGCOIF_BENCH=OFF -DFANGCOIF_WEB_LIBS="$web/libs" \
  -DFANGCOIF_WEB_RESOURCES="$web/package/first" >/dev/null
cmake --build "$web/game" -j"$jobs" --target fangcoif_web

# The page's folder is made aside and then put in place whole.
site="$web/site"
next="$web/site.next"
rm -rf "$next"
mkdir -p "$next"
for f in index.html index.js index.wasm index.data; do cp "$web/game/web/$f" "$next/$f"; done
cp "$web/package/rest.data" "$web/package/page/"*.png "$next/"
cp "$root/web/offline.js" "$root/web/service-worker.js" "$root/web/app.webmanifest" "$next/"
cp "$root/tools/demo.script" "$next/demo.script"
# The build's hash, of every file as it is before finishing (the page itself too), names its
# files for the browser and its service worker: a new build is a new set, never mixed with the
# one a player keeps.
build="$(python3 "$root/web/finish_site.py" "$next")"
rm -rf "$web/site.old"
[ -d "$site" ] && mv "$site" "$web/site.old"
mv "$next" "$site"
rm -rf "$web/site.old"
cat <<TEXT

The web version (build $build) is in $site
Serve it (on this machine only, gzip-compressed where the browser takes it) and open it:
  python3 $root/web/serve.py $site 8000
  http://127.0.0.1:8000/                        play
  http://127.0.0.1:8000/?script=demo.script     the bundled demo, its dumps on the console
TEXT
