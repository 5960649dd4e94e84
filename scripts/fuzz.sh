#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs them all at once, one a core, for SECONDS each
# (default 60), starting from the seed corpora of fuzz/corpus. Prints each target's inputs a
# second and coverage; fails at any crash, leak, timeout or sanitizer report, and leaves the
# input that caused it in build-fuzz/findings.
#   bash scripts/fuzz.sh [SECONDS]
# FANGCOIF_JOBS limits the build's jobs, FANGCOIF_FUZZ_PARALLEL the targets run at once,
# FANGCOIF_FUZZ_BUILD is the tree (default build-fuzz), FANGCOIF_ASSETS_FROM a build tree whose
# package the targets take (default: the fuzz tree generates its own).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
build="${FANGCOIF_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${FANGCOIF_JOBS:-$(nproc)}"
parallel="${FANGCOIF_FUZZ_PARALLEL:-$(nproc)}"

# A tree of its own (the "fuzz" preset), built with clang: only the libraries the targets link
# and the package. FANGCOIF_ASSETS_FROM names a build tree whose package to take instead of
# generating one.
(cd "$root" && cmake --preset fuzz -B "$build" -DFANGCOIF_ASSETS_FROM="${FANGCOIF_ASSETS_FROM:-}" \
  >/dev/null)
cmake --build "$build" -j"$jobs" --target fuzz_targets >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"
  echo "The fuzz build failed (the whole log is $build/fuzz-build.log)." >&2
  exit 1
}

# name:dictionary ("" for none).
targets=(ScriptLine:script ScriptPlay:script Settings:settings Manifest:manifest Png:png Jpeg:jpeg
         KeptMakeover:makeover PlatformText:platform MonkeyRecord:)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The targets write their files to folders of their own in this one, in memory where it can be
# (it spares the disk); a target that crashes or is killed leaves its folder, removed here.
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
TMPDIR="$(mktemp -d "$scratch_parent/fangcoif-fuzz-run-XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

findings="$build/findings"
logs="$build/fuzz-logs"
# Every run starts from the seeds alone, so its time and results do not depend on the runs
# before it; what a run adds stays in build-fuzz/corpus until the next one.
rm -rf "$findings" "$logs" "$build/corpus"
mkdir -p "$findings" "$logs"
echo "Fuzzing ${#targets[@]} targets for $seconds s each, $parallel at once"
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  dict="${entry#*:}"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  # New inputs go to the build tree; the seeds in the repository stay as they are.
  work="$build/corpus/$name"
  mkdir -p "$work"
  args=(-max_total_time="$seconds" -timeout=25 -malloc_limit_mb=1024 -close_fd_mask=3 -print_final_stats=1
        -artifact_prefix="$findings/$name-")
  [ -n "$dict" ] && args+=(-dict="$root/fuzz/dict/$dict.dict")
  (
    if "$build/fuzz/fuzz_$name" "${args[@]}" "$work" "$root/fuzz/corpus/$name" \
      >"$logs/$name.log" 2>&1; then
      echo 0 >"$logs/$name.rc"
    else
      echo $? >"$logs/$name.rc"
    fi
  ) &
done
wait

failed=0
printf '%-13s %12s %12s %10s %9s  %s\n' target inputs inputs/s coverage features result
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  log="$logs/$name.log"
  rc="$(cat "$logs/$name.rc" 2>/dev/null || echo 1)"
  # A target that stopped early may have printed none of these.
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)"
  cov="$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -n 1 | cut -d' ' -f2)"
  ft="$( (grep -o 'ft: [0-9]*' "$log" || true) | tail -n 1 | cut -d' ' -f2)"
  result=clean
  if [ "$rc" != 0 ] || compgen -G "$findings/$name-*" >/dev/null; then
    result="FAILED (exit $rc; $log)"
    failed=1
  fi
  printf '%-13s %12s %12s %10s %9s  %s\n' "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}" \
    "${ft:-?}" "$result"
done
if [ "$failed" != 0 ]; then
  for log in "$logs"/*.log; do
    grep -q -E 'ERROR: |==[0-9]+==|SUMMARY: ' "$log" || continue
    echo "--- $log"
    grep -E -A 25 'ERROR: |runtime error' "$log" | head -n 60
  done
  echo "A fuzz target found a fault; its input is in $findings." >&2
  exit 1
fi
