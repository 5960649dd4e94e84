#!/usr/bin/env bash
# Builds the benchmarks (release) and the web page, runs them, prints one table and exits
# non-zero when a performance budget is missed. Timings vary with the machine and its load: run
# it on a quiet machine. Not part of the test suite.
#   bash scripts/perf-budget.sh [REPETITIONS]   (default 3; figures are medians of them)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reps="${1:-3}"
# The frame-time plot needs a plotting library; the rest is the game's own packages.
bash "$root/scripts/install-deps.sh" python3-matplotlib

# The "bench" preset's tree.
build="$root/build-bench"
(cd "$root" && cmake --preset bench >/dev/null)
(cd "$root" && cmake --build --preset bench -j6 >/dev/null)
site="$root/build-web/site"
bash "$root/scripts/web.sh" "$build/resources" >"$build/web-build.log" 2>&1 || {
  echo "the web build failed:" >&2
  tail -n 30 "$build/web-build.log" >&2
  exit 2
}

# Debian's own python3, where the plotting library is installed (not one of a version manager).
python=/usr/bin/python3
out="$build/budget"
rm -rf "$out"
mkdir -p "$out"
run() {  # name, extra arguments
  local name="$1"
  shift
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bench/$name" \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null 2>"$out/$name.log" || {
    echo "benchmark $name failed:" >&2
    cat "$out/$name.log" >&2
    exit 2
  }
}
script() {  # name, program and arguments: a measuring script whose output is kept in its log
  local name="$1"
  shift
  "$@" >"$out/$name.log" 2>&1 || {
    echo "$name failed:" >&2
    cat "$out/$name.log" >&2
    exit 2
  }
}
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
run scene_frames
run play_through
run startup
run texture_purge --benchmark_filter='/500$'
run share_capture
# Each scene's heaviest moment drawn by a plain SDL program from the game's state dump of it.
script plain_yardsticks bash "$root/bench/plain/yardsticks.sh" "$build" "$out" "$reps"
script window_play "$python" "$root/bench/window_play.py" "$build" "$out/window_play.json" \
  "$root/docs/window-frame-times.png" "$reps"
script web_frame "$python" "$root/bench/web_page.py" "$site" --frame-only --json "$out/web_frame.json"
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) threads," \
  "$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo);" \
  "load average $load_before before the runs, $(cut -d' ' -f1-3 /proc/loadavg) after."
echo "Renderers: Mesa llvmpipe, no GPU (headless benchmarks: SDL's offscreen video; window:" \
  "Xvfb; web page: headless Chromium with SwiftShader WebGL)."
"$python" "$root/bench/budgets.py" "$out"
