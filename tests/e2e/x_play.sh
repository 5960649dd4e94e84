# Helpers of the windowed tests, sourced: a virtual X display, the game in its window recording
# the play, a real X input tool that clicks and drags at design points, held frames shot from
# the window, and the headless replay of the record shot at the same frames.
# The caller sets game (the binary) and work (a scratch folder) and runs with set -euo pipefail.

xvfb=""
game_pid=""
window=""
shots=0
WIDTH=0
HEIGHT=0
# The screen's size; a test of full screen picks one of another shape than the game's.
screen="${screen:-1600x1200}"
# Set while the game is full screen: it is drawn in the largest centred 4:3 box of the window.
letterbox=""

x_cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A display of its own: the server picks a free number and writes it to fd 3, so parallel
# runs never meet on one display.
start_display() {
  rm -rf "$work" && mkdir -p "$work"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  local _
  for _ in $(seq 100); do
    if [ -s "$work/display" ]; then break; fi
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "the virtual display did not start (see $work/xvfb.log)"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  xdpyinfo >/dev/null 2>&1 || fail "the virtual display $DISPLAY does not answer"
}

# The game in its window, recording to $work/record.script; more options of the game may follow.
start_game() {
  unset SDL_VIDEODRIVER
  "$game" --writable "$work/windowed" --record "$work/record.script" "$@" >"$work/windowed.log" 2>&1 &
  game_pid=$!
  # A window manager reparents the window while the search walks the tree, which can fail
  # the search with a window gone from under it: it is tried again.
  local _
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Fangcoif$' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then break; fi
    sleep 0.1
  done
  [ -n "$window" ] || fail "the game's window did not appear"
  read_geometry
}

read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# SIGTERM closes the game as closing its window does: status 0 and the record finished with
# the frames run after its last event (a few frames run before the signal).
stop_game() {
  sleep 0.2
  kill -TERM "$game_pid"
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  [ "$code" -eq 0 ] || fail "the windowed game exited with $code (see $work/windowed.log)"
  tail -n 1 "$work/record.script" | grep -q '^frames ' || fail "the record was not finished"
}

# The game's box in the window, "X Y W H": all of it, or its largest centred 4:3 box.
view_box() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v lb="$letterbox" 'BEGIN {
    bw = w; bh = h
    if (lb != "" && w * 768 > h * 1024) bw = int(h * 1024 / 768 + 0.5)
    else if (lb != "") bh = int(w * 768 / 1024 + 0.5)
    print int((w - bw) / 2), int((h - bh) / 2), bw, bh }'
}

# A design point (y up) to the window's pixel (y down), stretched as the game stretches.
px() { view_box | awk -v x="$1" '{ printf "%d", $1 + x * $3 / 1024 }'; }
py() { view_box | awk -v y="$2" '{ printf "%d", $2 + (768 - y) * $4 / 768 }'; }

# Every touch the test meant, in design points, to check the record against, with the size of
# a window pixel in design points now (a click lands somewhere on its pixel).
aim() {
  view_box | awk -v x="$1" -v y="$2" \
    '{ sx = 1024 / $3; sy = 768 / $4; print x, y, (sx > sy ? sx : sy) + 0.01 }' >>"$work/aimed.txt"
}

tap() {
  aim "$1" "$2"
  aim "$1" "$2"
  xdotool mousemove --window "$window" "$(px "$1")" "$(py "$1" "$2")" \
    mousedown 1 sleep 0.05 mouseup 1
}

# Pressed at 1, moved in STEPS even steps to 2, released there.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=$5 i x y
  aim "$x1" "$y1"
  xdotool mousemove --window "$window" "$(px "$x1")" "$(py "$x1" "$y1")" mousedown 1
  for i in $(seq "$steps"); do
    x=$(awk -v a="$x1" -v b="$x2" -v i="$i" -v n="$steps" 'BEGIN { print a + (b - a) * i / n }')
    y=$(awk -v a="$y1" -v b="$y2" -v i="$i" -v n="$steps" 'BEGIN { print a + (b - a) * i / n }')
    aim "$x" "$y"
    xdotool mousemove --window "$window" "$(px "$x")" "$(py "$x" "$y")" sleep 0.02
  done
  aim "$x2" "$y2"
  xdotool mouseup 1
}

# Pressed on a point for SECONDS, released there.
hold() {
  aim "$1" "$2"
  aim "$1" "$2"
  xdotool mousemove --window "$window" "$(px "$1")" "$(py "$1" "$2")" \
    mousedown 1 sleep "$3" mouseup 1
}

# Holds the game's picture (F12: no frames run) until the record marks a new shot: every input
# sent before is handled then, and the held frame is on the screen. Sets shots to its number.
# F12 only holds and F11 only releases, so a try that seems lost on a busy machine is repeated
# safely: a release first, then a hold, and the last shot the record names is the one held.
shots_in_record() { grep -c '^shot ' "$work/record.script" || true; }
last_shot() { grep '^shot ' "$work/record.script" | tail -n 1 | sed 's/^shot shot-\([0-9]*\)\.png$/\1/'; }
hold_frame() {
  local seen tries last _
  seen=$(shots_in_record)
  for tries in 1 2 3 4 5 6; do
    if [ "$tries" -gt 1 ]; then xdotool mousemove --window "$window" 1 1 key F11; fi
    xdotool mousemove --window "$window" 1 1 key F12
    for _ in $(seq 100); do
      if [ "$(shots_in_record)" -gt "$seen" ]; then
        last=$(last_shot)
        # After a repeated try an earlier one may still be on its way: take the shot once the
        # record is still.
        if [ "$tries" -gt 1 ]; then
          sleep 0.2
          while [ "$(last_shot)" != "$last" ]; do last=$(last_shot); sleep 0.2; done
        fi
        shots=$last
        return 0
      fi
      sleep 0.05
    done
  done
  fail "no held frame reached the record after $tries tries"
}

release_frame() { xdotool mousemove --window "$window" 1 1 key F11; }

# Waits until the game has run at least N frames since the last input: a scene asked for
# by a tap is built, an animation has played, however slowly a loaded machine runs the game.
settle() {
  local want=$1 ran _
  for _ in $(seq 100); do
    sleep 0.05
    hold_frame
    release_frame
    ran=$(awk '/^(touch|key|app) / { n = 0 } /^frames / { n += $2 } END { print n + 0 }' \
      "$work/record.script")
    if [ "$ran" -ge "$want" ]; then return 0; fi
  done
  fail "the game ran only $ran of $want frames"
}

# Saves the held window as $work/window-N.png; the replay shoots the same frame.
mark() {
  hold_frame
  echo "$shots $1" >>"$work/marks.txt"
  read_geometry
  # The held frame is drawn again every loop: two equal grabs show it is on the screen.
  local a="$work/window-$shots.png" b="$work/window-$shots-again.png" same="" _
  import -window "$window" "$a"
  for _ in $(seq 20); do
    sleep 0.05
    import -window "$window" "$b"
    if [ "$(compare -metric AE "$a" "$b" null: 2>&1 || true)" = "0" ]; then
      same=yes
      break
    fi
    mv "$b" "$a"
  done
  rm -f "$b"
  [ -n "$same" ] || fail "the held picture of mark $shots ($1) kept changing"
  echo "${WIDTH}x${HEIGHT}" >"$work/window-$shots.size"
  view_box >"$work/window-$shots.box"
  release_frame
}

# Replays the record headless: every marked shot also dumps the state next to its picture.
replay() {
  sed -E "s|^shot shot-([0-9]+)\.png$|shot $work/replay-\1.png\ndump $work/replay-\1.json|" \
    "$work/record.script" >"$work/replay.script"
  "$game" --headless --script "$work/replay.script" --writable "$work/replay" \
    >"$work/replay.log" 2>&1 || fail "the replay failed (see $work/replay.log)"
}

# The shot number of a mark.
mark_shot() {
  local n
  n=$(awk -v m="$1" '$2 == m { print $1 }' "$work/marks.txt")
  [ -n "$n" ] || fail "no mark $1"
  echo "$n"
}

# The replay's state at a mark, through a jq filter.
at_mark() { jq -r "$2" "$work/replay-$(mark_shot "$1").json"; }

expect_scene() {
  local got
  got=$(at_mark "$1" .scene)
  [ "$got" = "$2" ] || fail "mark $1: scene $got, expected $2"
}

# A jq condition that must hold in the replay's state at a mark.
expect_state() {
  [ "$(at_mark "$1" "$2")" = "true" ] ||
    fail "mark $1: not $2 (got $(at_mark "$1" "${3:-.state}" | tr -d '\n '))"
}

# The window's picture at a mark against the replay's shot scaled to the game's box in the
# window (the whole window, or the letterboxed box between black bars):
# at most LIMIT percent of the pixels differ by more than the fuzz. Both are softened by a
# pixel first: the window samples its stretched pictures, the scaled shot averages them.
compare_mark() {
  local name=$1 limit=$2 n size differing total bx by bw bh
  n=$(mark_shot "$name")
  size=$(cat "$work/window-$n.size")
  # The shot in the game's box, black around it, as the window shows it.
  read -r bx by bw bh <"$work/window-$n.box"
  convert -size "$size" xc:black \( "$work/replay-$n.png" -resize "${bw}x${bh}!" \) \
    -geometry "+$bx+$by" -composite -blur 0x1 "$work/replay-$n-at-window.png"
  convert "$work/window-$n.png" -blur 0x1 "$work/window-$n-soft.png"
  differing=$(compare -metric AE -fuzz 12% "$work/window-$n-soft.png" \
    "$work/replay-$n-at-window.png" "$work/diff-$n.png" 2>&1 || true)
  total=$(awk -v s="$size" 'BEGIN { split(s, d, "x"); print d[1] * d[2] }')
  echo "mark $name (shot $n) at $size: $differing of $total pixels differ"
  awk -v d="$differing" -v t="$total" -v l="$limit" 'BEGIN { exit !(d ~ /^[0-9.e+]+$/ && d * 100 < t * l) }' ||
    fail "mark $name: the window differs from the replay in $differing of $total pixels"
}

# The marks' names in the order they were taken.
marks() { awk '{ print $2 }' "$work/marks.txt"; }

# Every recorded touch lies where the test aimed it, within the window pixel it was aimed at.
check_aim() {
  grep -E '^touch ' "$work/record.script" | awk '{ print $3, $4 }' >"$work/recorded.txt"
  [ "$(wc -l <"$work/aimed.txt")" -eq "$(wc -l <"$work/recorded.txt")" ] ||
    fail "aimed $(wc -l <"$work/aimed.txt") touches, recorded $(wc -l <"$work/recorded.txt")"
  paste -d' ' "$work/aimed.txt" "$work/recorded.txt" | awk '
    { dx = $4 - $1; dy = $5 - $2; if (dx < 0) dx = -dx; if (dy < 0) dy = -dy
      if (dx > $3 || dy > $3) { printf "touch %d aimed at %s %s landed at %s %s\n", NR, $1, $2, $4, $5; bad = 1 } }
    END { exit bad }' || fail "touches landed away from where they were aimed"
}
