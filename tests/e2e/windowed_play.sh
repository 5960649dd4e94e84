#!/usr/bin/env bash
# End to end: the windowed game on a virtual X display, played with a real X input tool through
# splash, home, selection, every bath tool, the salon and the dress-up while the game records.
# At every mark the window's picture must match the headless replay's shot of the same frame,
# and the replay's state must show that the clicks and drags did their work.
# Usage: windowed_play.sh FANGCOIF_BINARY SCRATCH_DIR
set -euo pipefail
game="$1"
work="$2"
source "$(dirname "$0")/x_play.sh"
trap x_cleanup EXIT

start_display
start_game
echo "window $window: ${WIDTH}x${HEIGHT}"

sleep 0.5
mark splash
tap 538 203 # Play
sleep 0.3
mark home
tap 822 224 # Start
sleep 0.3
mark selection
tap 700 400 # the cat
sleep 0.3
mark bath

# The bath: every tool of the bar in turn.
tap 230 481 # shower on
sleep 0.6
mark shower
tap 230 481 # and off
tap 57 334  # shampoo
sleep 0.6
for _ in 1 2; do
  drag 300 150 592 599 6 # the bottle to the head
  tap 592 599            # pours
  sleep 1
done
drag 560 640 630 680 12 # the foam hand over the crown
mark shampoo
tap 57 114 # towel
sleep 0.6
drag 450 350 600 500 12
mark towel
tap 967 534 # cream 1
sleep 0.6
drag 450 350 600 450 10
mark cream1
tap 967 334 # cream 2
sleep 0.6
drag 600 350 450 450 10
mark cream2
tap 967 114 # tissue
sleep 0.6
drag 450 350 600 450 10
mark tissue

# The salon: comb, scissors, a colour and the dryer.
tap 852 724
sleep 0.3
mark salon
tap 86 645 # comb
drag 360 560 300 500 6
tap 86 414 # scissors
drag 330 660 700 660 12
sleep 0.3
mark scissors
tap 1000 540 # colour 6
drag 420 600 520 610 4
tap 71 540 # blow dryer
drag 420 620 520 620 8
sleep 0.3
mark dryer

# The dress-up: a dress, then a hat placed, turned by holding its rotate control, and dragged.
tap 312 714
sleep 0.3
mark dressup
tap 82 154 # dresses
tap 955 335
tap 82 609 # hats
tap 955 445
tap 512 400
hold 455 710 0.3
drag 512 400 600 600 6
sleep 0.2
mark hat

stop_game
replay
check_aim

expect_scene 1 SplashActivity
expect_scene 2 HelloWorld
expect_scene 3 LevelScreen
expect_scene 4 Character1_bath
expect_state 5 '.state.Shower_On == 1'
expect_state 6 '.state.Pour_Count == 3 and .state.Shampoo_State == 2'
expect_state 7 '.state.Towel_Rubs > 0'
expect_state 8 '.state.Active_Cream == 1'
expect_state 9 '.state.Active_Cream == 2'
expect_state 10 '.state.Tissue_On == 1'
expect_scene 11 character1_haircut
expect_state 12 '[.nodes[] | select(.name | startswith("Long_Strand[")) | select(.scale_y < 1)] | length > 0'
expect_state 13 '[.nodes[] | select(.name | startswith("Long_Strand[")) | select(.rotation != 0)] | length > 0'
expect_state 13 '[.nodes[] | select(.name | startswith("Long_Strand[")) | select(.texture | startswith("Character_"))] | length > 0'
expect_scene 14 character1_dressup
expect_state 15 '.globals.cat_dressup_dress != 0 and .state.Hat_Count == 1'
expect_state 15 '[.nodes[] | select(.name == "Placed_Hat")] | length == 1 and (.[0].rotation != 0) and (.[0].world[0] > 560) and (.[0].world[1] > 560)' '[.nodes[] | select(.name == "Placed_Hat")]'

for n in $(seq "$shots"); do compare_mark "$n" 2; done
