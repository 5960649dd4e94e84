#!/usr/bin/env bash
# Builds the benchmarks (release), runs them, prints one table and exits non-zero when a
# performance budget is missed. Timings vary with the machine and its load: run it on a quiet
# machine. Not part of the test suite.
#   bash scripts/perf-budget.sh [REPETITIONS]   (default 3; figures are medians of them)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reps="${1:-3}"
bash "$root/scripts/install-deps.sh"

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF >/dev/null
cmake --build "$build" -j8 >/dev/null

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
out="$build/budget"
rm -rf "$out"
mkdir -p "$out"
run() {  # name, extra arguments
  local name="$1"
  shift
  "$build/bench/$name" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null 2>"$out/$name.log" || {
    echo "benchmark $name failed:" >&2
    cat "$out/$name.log" >&2
    exit 2
  }
}
run scene_frames
run play_through
run startup
run texture_purge --benchmark_filter='/500$'
run share_capture
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) threads;" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg); renderer: Mesa llvmpipe (offscreen)"
python3 "$root/bench/budgets.py" "$out"
