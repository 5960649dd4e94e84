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

# The waits below are deadlines in seconds, not counts of polls: on a busy machine every poll
# (a grep, an X tool) is slower, and a count would shorten the wait just when it is needed.
# Long enough for a sanitizer build on a loaded two-core machine.
wait_limit=60
now() { date +%s.%N; }
elapsed_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
before() { awk -v a="$1" -v b="$(now)" -v l="$2" 'BEGIN { exit !(b - a < l) }'; }

# Fails, with the end of the game's log, once the game has exited.
game_alive() {
  if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
    local code=0
    wait "$game_pid" || code=$?
    game_pid=""
    echo "--- the end of $work/windowed.log:" >&2
    tail -n 20 "$work/windowed.log" >&2 || true
    xdpyinfo >/dev/null 2>&1 || echo "--- the display $DISPLAY no longer answers" >&2
    fail "the windowed game exited with $code while the test waited for $1"
  fi
}

# A display of its own: the server picks a free number and writes it to fd 3, so parallel
# runs never meet on one display.
start_display() {
  rm -rf "$work" && mkdir -p "$work"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  local start
  start=$(now)
  while [ ! -s "$work/display" ] && before "$start" "$wait_limit"; do sleep 0.1; done
  [ -s "$work/display" ] || fail "the virtual display did not name its number in" \
    "$(elapsed_since "$start") s (see $work/xvfb.log)"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  xdpyinfo >/dev/null 2>&1 || fail "the virtual display $DISPLAY does not answer"
}

# The game in its window, recording to $work/record.script; more options of the game may
# follow. The window is shown while the
# game is still starting (its renderer, its folders); the record is opened only once play can
# start, and every input from then on reaches it: the test plays only once the record is there.
start_game() {
  unset SDL_VIDEODRIVER
  rm -f "$work/record.script"
  "$game" --writable "$work/windowed" --record "$work/record.script" "$@" >"$work/windowed.log" 2>&1 &
  game_pid=$!
  local start
  start=$(now)
  while [ -z "$window" ] && before "$start" "$wait_limit"; do
    game_alive "its window"
    # A window manager reparents the window while the search walks the tree, which can fail
    # the search with a window gone from under it: it is tried again.
    window=$(xdotool search --onlyvisible --name '^Fangcoif$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || sleep 0.1
  done
  [ -n "$window" ] || fail "no window named Fangcoif was shown in $(elapsed_since "$start") s"
  while [ ! -e "$work/record.script" ] && before "$start" "$wait_limit"; do
    game_alive "its record to be opened"
    sleep 0.05
  done
  [ -e "$work/record.script" ] || fail "the game's window was shown, but its record was not" \
    "opened in $(elapsed_since "$start") s"
  echo "the game plays $(elapsed_since "$start") s after its start"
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
# A count, never an empty word: a test on an empty word is an error that reads as "not yet".
shots_in_record() {
  if [ -e "$work/record.script" ]; then
    grep -c '^shot ' "$work/record.script" || true
  else
    echo 0
  fi
}
last_shot() { grep '^shot ' "$work/record.script" | tail -n 1 | sed 's/^shot shot-\([0-9]*\)\.png$/\1/'; }
hold_frame() {
  local seen tries last start try_start
  seen=$(shots_in_record)
  start=$(now)
  tries=0
  while [ "$tries" -lt 6 ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1 ]; then xdotool mousemove --window "$window" 1 1 key F11; fi
    xdotool mousemove --window "$window" 1 1 key F12
    try_start=$(now)
    while before "$try_start" $((wait_limit / 6)); do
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
      game_alive "held frame $((seen + 1))"
      sleep 0.05
    done
  done
  fail "F12 was pressed $tries times in $(elapsed_since "$start") s on window $window, but the" \
    "record still names $(shots_in_record) held frames, not $((seen + 1))"
}

release_frame() { xdotool mousemove --window "$window" 1 1 key F11; }

# Waits until the game has run at least N frames since the last input: a scene asked for
# by a tap is built, an animation has played, however slowly a loaded machine runs the game.
settle() {
  local want=$1 ran start
  start=$(now)
  while true; do
    sleep 0.05
    hold_frame
    release_frame
    ran=$(awk '/^(touch|key|app) / { n = 0 } /^frames / { n += $2 } END { print n + 0 }' \
      "$work/record.script")
    if [ "$ran" -ge "$want" ]; then return 0; fi
    before "$start" "$wait_limit" || fail "the game ran only $ran of $want frames after the" \
      "last input in $(elapsed_since "$start") s"
  done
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
