#!/usr/bin/env bash
# End to end: the windowed game on a virtual X display, clicked with a real X input tool and
# recorded; the record replayed headless must reach the same scene and the same picture.
# Usage: windowed_play.sh FANGCOIF_BINARY SCRATCH_DIR
set -euo pipefail
game="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
unset SDL_VIDEODRIVER
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$game" --writable "$work/windowed" --record "$work/record.script" >"$work/windowed.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Fangcoif$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT}"

# Design points (y up) to the window's pixels (y down), stretched like the game stretches.
click() {
  local px py
  px=$(awk -v x="$1" -v w="$WIDTH" 'BEGIN { printf "%d", x * w / 1024 }')
  py=$(awk -v y="$2" -v h="$HEIGHT" 'BEGIN { printf "%d", (768 - y) * h / 768 }')
  xdotool mousemove --window "$window" "$px" "$py" click 1
  sleep 1
}
sleep 1
click 538 203   # Play on the splash
click 822 224   # Start on the home scene
sleep 1
import -window "$window" "$work/windowed.png"
# SIGTERM closes the game as closing its window does: status 0, the record finished.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { echo "SIGTERM ended the windowed game with status $status"; exit 1; }
tail -n 1 "$work/record.script" | grep -q '^frames ' || { echo "the record was not finished"; exit 1; }

grep -q '^touch began' "$work/record.script" || { echo "nothing was recorded"; exit 1; }
cp "$work/record.script" "$work/replay.script"
printf 'dump %s\nshot %s\n' "$work/replay.json" "$work/replay.png" >>"$work/replay.script"
"$game" --headless --script "$work/replay.script" --writable "$work/replay" >"$work/replay.log" 2>&1

grep -q '"scene": *"LevelScreen"' "$work/replay.json" || {
  echo "the replay did not reach the character selection"
  grep '"scene"' "$work/replay.json"
  exit 1
}

# The window shows the same picture as the headless shot, up to the stretch and smoothing.
convert "$work/windowed.png" -resize 1024x768\! "$work/windowed-1024.png"
differing=$(compare -metric AE -fuzz 12% "$work/windowed-1024.png" "$work/replay.png" null: 2>&1 || true)
echo "pixels that differ: $differing of 786432"
awk -v d="$differing" 'BEGIN { exit !(d + 0 < 786432 * 0.02) }'
