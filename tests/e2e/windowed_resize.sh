#!/usr/bin/env bash
# End to end: the game's window resized to portrait, wide and tiny shapes while it is played.
# Every shape shows the whole design space stretched to the window (its picture matches the
# replay's whole shot scaled to that shape), and clicks and drags on things where they are
# drawn at that shape press and move them.
# Usage: windowed_resize.sh FANGCOIF_BINARY SCRATCH_DIR
set -euo pipefail
game="$1"
work="$2"
source "$(dirname "$0")/x_play.sh"
trap x_cleanup EXIT

start_display
start_game

# At the screen's corner, so that the whole window is on the screen and in its grabs.
resize() {
  xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" "$1" "$2"
  read_geometry
  [ "${WIDTH}x${HEIGHT}" = "$1x$2" ] || fail "the window is ${WIDTH}x${HEIGHT}, not $1x$2"
}

sleep 0.5
mark splash
resize 480 900
mark portrait-splash
tap 538 203 # Play
sleep 0.3
mark portrait-home
resize 1400 350
mark wide-home
tap 822 224 # Start
sleep 0.3
mark wide-selection
tap 700 400 # the cat
sleep 0.3
tap 852 724 # to the salon
sleep 0.3
tap 86 414 # scissors
drag 330 660 700 660 12
sleep 0.3
mark wide-scissors
resize 160 120
mark tiny-salon
tap 832 714 # to the bath
sleep 0.3
tap 230 481 # shower on
sleep 0.3
mark tiny-shower
resize 600 1000
tap 57 114 # towel
sleep 0.3
drag 450 350 600 500 12
mark portrait-towel
resize 1024 768
mark back-to-design

stop_game
replay
check_aim

expect_scene 1 SplashActivity
expect_scene 2 SplashActivity
expect_scene 3 HelloWorld
expect_scene 4 HelloWorld
expect_scene 5 LevelScreen
expect_scene 6 character1_haircut
expect_state 6 '[.nodes[] | select(.name | startswith("Long_Strand[")) | select(.scale_y < 1)] | length > 0'
expect_scene 7 character1_haircut
expect_scene 8 Character1_bath
expect_state 8 '.state.Shower_On == 1'
expect_state 9 '.state.Towel_Rubs > 0'

# A pixel of the tiny window covers six design points: its thin lines fall on other pixels.
for n in $(seq "$shots"); do
  if [ "$(cat "$work/window-$n.size")" = "160x120" ]; then limit=4; else limit=2; fi
  compare_mark "$n" "$limit"
done
