#!/usr/bin/env bash
# End to end: the game started full screen on a wide screen shows its 4:3 picture between
# black bars; clicks on drawn buttons land on them, clicks on a bar reach nothing; F leaves
# full screen for a window that shows the whole design stretched again, and F goes back.
# Usage: windowed_fullscreen.sh FANGCOIF_BINARY SCRATCH_DIR
set -euo pipefail
game="$1"
work="$2"
screen=1920x1080
source "$(dirname "$0")/x_play.sh"
wm=""
trap 'if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi; x_cleanup' EXIT

# A click at a window pixel that no design point names (on a bar).
click_pixel() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.05 mouseup 1
}

# Waits for the window to have (or, with "not", to leave) the screen's size. The game's window
# is looked for again each time: SDL makes a new one for its GL renderer, and with a window
# manager the first can still be found by then.
wait_size() {
  local found start
  : "${WIDTH:=?}" "${HEIGHT:=?}"
  start=$(now)
  while before "$start" "$wait_limit"; do
    found=$(xdotool search --onlyvisible --name '^Fangcoif$' 2>/dev/null | tail -n 1 || true)
    if [ -n "$found" ] && geometry=$(xdotool getwindowgeometry --shell "$found" 2>/dev/null); then
      window=$found
      eval "$geometry"
      if [ "$1" = not ] && [ "${WIDTH}x${HEIGHT}" != "$screen" ]; then return 0; fi
      if [ "$1" != not ] && [ "${WIDTH}x${HEIGHT}" = "$screen" ]; then return 0; fi
    fi
    sleep 0.05
  done
  fail "the window is ${WIDTH}x${HEIGHT} after $(elapsed_since "$start") s (wanted ${1} ${screen})"
}

start_display
# Full screen is the window manager's work on X: a small one that does it as desktops do.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_start=$(now)
while before "$wm_start" "$wait_limit"; do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.05
done
start_game --fullscreen
# The record is opened once the game's video is up, with its last window made.
record_start=$(now)
while before "$record_start" "$wait_limit"; do
  if [ -e "$work/record.script" ]; then break; fi
  sleep 0.05
done
wait_size full
# The keys go to the focused window: the window manager is asked to focus the game's.
timeout 20 xdotool windowactivate --sync "$window" || fail "the window manager did not focus the game"
# Desktops find the window's menu entry and icon by its class.
xprop -id "$window" WM_CLASS | grep -q '"org.fangcoif.Fangcoif"' ||
  fail "the window's class is not the menu entry's id: $(xprop -id "$window" WM_CLASS)"
letterbox=yes

settle 10
mark splash-full
# The Play picture's height, in the left bar (the box starts at x 240) and in the right one.
click_pixel 120 "$(py 538 203)"
click_pixel 1800 "$(py 538 203)"
settle 10
mark splash-after-bars
tap 538 203 # Play
settle 10
mark home-full

# F: a window again, which stretches the whole design over itself.
xdotool mousemove --window "$window" 1 1 key f
wait_size not
letterbox=""
settle 10
mark home-windowed
tap 822 224 # Start
settle 10
mark selection-windowed

# F again: full screen, letterboxed.
xdotool mousemove --window "$window" 1 1 key f
wait_size full
letterbox=yes
settle 10
tap 700 400 # the cat
settle 10
mark bath-full

stop_game
replay
# Every recorded touch is one of the taps aimed at the game: the clicks on the bars made none.
check_aim

expect_scene splash-full SplashActivity
expect_scene splash-after-bars SplashActivity
expect_scene home-full HelloWorld
expect_scene home-windowed HelloWorld
expect_scene selection-windowed LevelScreen
expect_scene bath-full Character1_bath
for name in $(marks); do compare_mark "$name" 2; done
