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

settle 10
mark splash
resize 480 900
mark portrait-splash
tap 538 203 # Play
settle 10
mark portrait-home
resize 1400 350
mark wide-home
tap 822 224 # Start
settle 10
mark wide-selection
tap 700 400 # the cat
settle 10
tap 852 724 # to the salon
settle 10
tap 86 414 # scissors
settle 2
drag 330 660 700 660 12
settle 10
mark wide-scissors
resize 160 120
mark tiny-salon
tap 832 714 # to the bath
settle 10
tap 230 481 # shower on
settle 10
mark tiny-shower
resize 600 1000
tap 57 114 # towel
settle 36
drag 450 350 600 500 12
mark portrait-towel
resize 1024 768
mark back-to-design

stop_game
replay
check_aim

expect_scene splash SplashActivity
expect_scene portrait-splash SplashActivity
expect_scene portrait-home HelloWorld
expect_scene wide-home HelloWorld
expect_scene wide-selection LevelScreen
expect_scene wide-scissors character1_haircut
expect_state wide-scissors '[.nodes[] | select(.name | startswith("Long_Strand[")) | select(.scale_y < 1)] | length > 0'
expect_scene tiny-salon character1_haircut
expect_scene tiny-shower Character1_bath
expect_state tiny-shower '.state.Shower_On == 1'
expect_state portrait-towel '.state.Towel_Rubs > 0'

# A pixel of the tiny window covers six design points: its thin lines fall on other pixels.
for name in $(marks); do
  if [ "${name#tiny}" != "$name" ]; then limit=4; else limit=2; fi
  compare_mark "$name" "$limit"
done
