#!/usr/bin/env bash
# The long soak: the monkey plays EVENTS random events with seed SEED (default 1) and prints
# its one-line summary; every 100,000 events it prints the resident memory and the heap in use.
# BUILD is "sanitizers" (default; 1,000,000 events) or "release" (the build of scripts/play.sh).
#   bash scripts/soak.sh [EVENTS] [SEED] [sanitizers|release]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
events="${1:-1000000}"
seed="${2:-1}"
kind="${3:-sanitizers}"
bash "$root/scripts/install-deps.sh"

case "$kind" in
  sanitizers)
    build="$root/build-tests"
    preset="test"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  release)
    build="$root/build"
    preset="release"
    ;;
  *)
    echo "soak: the build is sanitizers or release, not '$kind'" >&2
    exit 2
    ;;
esac
# The trees of the "test" and "release" presets.
(cd "$root" && cmake --preset "$preset" >/dev/null)
(cd "$root" && cmake --build --preset "$preset" -j"$(nproc)" --target fangcoif)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
out="$root/out/soak-$kind"
rm -rf "$out/writable"
mkdir -p "$out"
status=0
"$build/tools/fangcoif" --headless --monkey "$seed" --events "$events" \
  --writable "$out/writable" --record "$out/monkey-$seed.script" 2>"$out/monkey-$seed.log" ||
  status=$?
grep '^monkey:' "$out/monkey-$seed.log" || true
echo "The run's record (a script that replays it) is $out/monkey-$seed.script; its log is" \
  "$out/monkey-$seed.log."
exit "$status"
