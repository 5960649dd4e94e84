#!/usr/bin/env bash
# The windowed play-through's clock: preloaded into an SDL window on a virtual X display, it
# notes every present in order at about the window's pace, reads the resident memory and the
# heap once asked by SIGUSR1, and writes it all, ended by its last line, when the program exits.
# Usage: present_clock.sh PRESENT_CLOCK_LIBRARY EMPTY_WINDOW_BINARY SCRATCH_DIR
set -euo pipefail
clock="$1"
program="$2"
work="$3"
game=""
source "$(dirname "$0")/x_play.sh"
trap x_cleanup EXIT

start_display
unset SDL_VIDEODRIVER
log="$work/presents.txt"
# The window's program comes from the same build as this test; the clock, first of the loaded
# libraries, is built without the sanitizers. The empty window closes GL as plain SDL does, which
# unloads Mesa's drivers before their memory can be told from a leak: no leak check for it.
asan="${ASAN_OPTIONS:-}:verify_asan_link_order=0:detect_leaks=0"
ASAN_OPTIONS="$asan" SDL_AUDIODRIVER=dummy \
  LD_PRELOAD="$clock" FANGCOIF_PRESENT_LOG="$log" "$program" >"$work/program.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Empty window$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear (see $work/program.log)"
sleep 1
kill -USR1 "$game_pid"
sleep 0.5
kill -TERM "$game_pid"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "the window's program exited with $code (see $work/program.log)"
[ -f "$log" ] || fail "no present log was written"

[ "$(tail -n 1 "$log")" = "end" ] || fail "the log does not end with its last line"
presents=$(grep -c '^present ' "$log" || true)
# 1.5 s at 60 frames a second, with room for a loaded machine.
[ "$presents" -ge 20 ] || fail "only $presents presents noted in 1.5 s"
awk '/^present / { if (last && $2 <= last) bad = 1; last = $2 }
     END { exit bad }' "$log" || fail "the presents' times do not increase"
read -r _ rss heap anon < <(grep '^memory ' "$log") || fail "no memory line after SIGUSR1"
[ "$(grep -c '^memory ' "$log")" -eq 1 ] || fail "more than one memory line for one SIGUSR1"
# An SDL GL window holds tens of MiB resident, a few MiB of heap, and anonymous memory that is
# part of the resident.
[ "$rss" -gt 10000 ] && [ "$heap" -gt 100000 ] && [ "${anon:-0}" -gt 1000 ] &&
  [ "$anon" -le "$rss" ] || fail "memory $rss KiB resident, heap $heap bytes, ${anon:-no} KiB anonymous"
awk -v at="$(grep -n '^memory ' "$log" | cut -d: -f1)" -v n="$(wc -l <"$log")" \
  'BEGIN { exit !(at == n - 1) }' || fail "the memory line is not just before the last line"

# Without a log to write the clock writes nothing and the program runs as ever.
ASAN_OPTIONS="$asan" SDL_AUDIODRIVER=dummy \
  LD_PRELOAD="$clock" "$program" >"$work/program2.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Empty window$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear the second time"
kill -TERM "$game_pid"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "without a log the window's program exited with $code"
echo "$presents presents, $rss KiB resident, $heap bytes of heap"
