#!/usr/bin/env bash
# Builds the web version of the game: its libraries once (into build-web/libs), then the game
# with its package of pictures and sounds preloaded. Prints the folder to serve and how.
#   bash scripts/web.sh [RESOURCES]
# RESOURCES is a package folder a native build made; without it the package is built in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-web-deps.sh"

jobs="$(nproc)"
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
web="$root/build-web"
bash "$root/scripts/web-libs.sh" "$web/libs"
emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
  -DFANGCOIF_BENCH=OFF -DFANGCOIF_WEB_LIBS="$web/libs" -DFANGCOIF_WEB_RESOURCES="$resources" \
  >/dev/null
cmake --build "$web/game" -j"$jobs" --target fangcoif_web

site="$web/site"
mkdir -p "$site"
for f in index.html index.js index.wasm index.data; do
  cp "$web/game/web/$f" "$site/$f.tmp"
  mv "$site/$f.tmp" "$site/$f"
done
cp "$root/tools/demo.script" "$site/demo.script"
cat <<TEXT

The web version is in $site
Serve it (on this machine only) and open it in a browser:
  python3 -m http.server 8000 --bind 127.0.0.1 --directory $site
  http://127.0.0.1:8000/                        play
  http://127.0.0.1:8000/?script=demo.script     the bundled demo, its dumps on the console
TEXT
