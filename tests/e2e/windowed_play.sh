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

settle 10
mark splash
tap 538 203 # Play
settle 10
mark home
tap 822 224 # Start
settle 10
mark selection
tap 700 400 # the cat
settle 10
mark bath

# The bath: every tool of the bar in turn.
tap 230 481 # shower on
settle 36
mark shower
tap 230 481 # and off
settle 2
tap 57 334  # shampoo
settle 36
for _ in 1 2; do
  drag 300 150 592 599 6 # the bottle to the head
  tap 592 599            # pours
  settle 60
done
drag 560 640 630 680 12 # the foam hand over the crown
mark shampoo
tap 57 114 # towel
settle 36
drag 450 350 600 500 12
mark towel
tap 967 534 # cream 1
settle 36
drag 450 350 600 450 10
mark cream1
tap 967 334 # cream 2
settle 36
drag 600 350 450 450 10
mark cream2
tap 967 114 # tissue
settle 36
drag 450 350 600 450 10
mark tissue

# The salon: comb, scissors, a colour and the dryer.
tap 852 724
settle 10
mark salon
tap 86 645 # comb
settle 2
drag 360 560 300 500 6
tap 86 414 # scissors
settle 2
drag 330 660 700 660 12
settle 10
mark scissors
tap 1000 540 # colour 6
settle 2
drag 420 600 520 610 4
tap 71 540 # blow dryer
settle 2
drag 420 620 520 620 8
settle 10
mark dryer

# The dress-up: a dress, then a hat placed, turned by holding its rotate control, and dragged.
tap 312 714
settle 10
mark dressup
tap 82 154 # dresses
settle 2
tap 955 335
settle 2
tap 82 609 # hats
settle 2
tap 955 445
settle 2
tap 512 400
settle 2
hold 455 710 0.3
drag 512 400 600 600 6
settle 10
mark hat

stop_game
replay
check_aim

expect_scene splash SplashActivity
expect_scene home HelloWorld
expect_scene selection LevelScreen
expect_scene bath Character1_bath
expect_state shower '.state.Shower_On == 1'
expect_state shampoo '.state.Pour_Count == 3 and .state.Shampoo_State == 2'
expect_state towel '.state.Towel_Rubs > 0'
expect_state cream1 '.state.Active_Cream == 1 and .state.Cream1_Applied == 1'
expect_state cream2 '.state.Active_Cream == 2'
expect_state tissue '.state.Tissue_On == 1'
expect_scene salon character1_haircut
strands='[.nodes[] | select(.name | startswith("Long_Strand["))]'
expect_state scissors "$strands | map(select(.scale_y < 1)) | length > 0"
expect_state dryer "$strands | map(select(.rotation != 0)) | length > 0"
expect_state dryer "$strands | map(select(.texture | startswith(\"Character_\"))) | length > 0"
expect_scene dressup character1_dressup
expect_state hat '.globals.cat_dressup_dress != 0 and .state.Hat_Count == 1'
hats='[.nodes[] | select(.name == "Placed_Hat")]'
expect_state hat "$hats | length == 1 and .[0].rotation != 0 and .[0].world[0] > 560 and .[0].world[1] > 560" "$hats"

for name in $(marks); do compare_mark "$name" 2; done
