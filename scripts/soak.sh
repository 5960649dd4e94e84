#!/usr/bin/env bash
# The long soak: the monkey plays EVENTS random events (default 1,000,000) with seed SEED
# (default 1) in the sanitizer build, and prints its one-line summary.
#   bash scripts/soak.sh [EVENTS] [SEED]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
events="${1:-1000000}"
seed="${2:-1}"
bash "$root/scripts/install-deps.sh"

build="$root/build-tests"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFANGCOIF_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fangcoif

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
out="$root/out/soak"
mkdir -p "$out"
"$build/tools/fangcoif" --headless --monkey "$seed" --events "$events" \
  --writable "$out/writable" --record "$out/monkey-$seed.script" 2>"$out/monkey-$seed.log"
echo "The run's record (a script that replays it) is $out/monkey-$seed.script."
