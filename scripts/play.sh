#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise the bundled
# demo runs headless and writes its screenshots to out/demo/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

# The "release" preset's tree.
build="$root/build"
(cd "$root" && cmake --preset release >/dev/null)
(cd "$root" && cmake --build --preset release -j"$(nproc)" --target fangcoif)

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/tools/fangcoif" "$@"
fi

out="$root/out/demo"
mkdir -p "$out"
echo "No display found: playing the bundled demo headless."
(cd "$out" && "$build/tools/fangcoif" --headless --script "$root/tools/demo.script" \
   --writable "$out/writable" >"$out/demo.log" 2>&1)
echo "Demo finished. Screenshots and the final state are in $out:"
ls "$out"/*.png "$out"/*.json 2>/dev/null | sed 's/^/  /'
