#!/usr/bin/env bash
# Brings the game to each scene's heaviest moment (its state dump and shot), runs the plain SDL
# program of that moment on them REPETITIONS times, alternating the moments, and times the
# game's dress-up frame with 25 to 800 hats. Results go to OUT/plain/.
#   bash bench/plain/yardsticks.sh BUILD OUT REPETITIONS
set -euo pipefail
build="$1"
out="$2/plain"
reps="$3"
resources="$build/resources"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# moment and the program that draws it
moments=(dryer:plain_dryer scissors:plain_scissors cream:plain_cream
  hats-25:plain_hats hats-50:plain_hats hats-100:plain_hats hats-200:plain_hats
  hats-400:plain_hats hats-800:plain_hats)
for entry in "${moments[@]}"; do
  moment="${entry%%:*}"
  "$build/bench/moment_capture" "$moment" "$out/$moment" 2>"$out/$moment.capture.log" || {
    echo "the capture of $moment failed:" >&2
    cat "$out/$moment.capture.log" >&2
    exit 2
  }
done
for rep in $(seq 1 "$reps"); do
  for entry in "${moments[@]}"; do
    moment="${entry%%:*}"
    program="${entry##*:}"
    picture=()
    [ "$rep" = 1 ] && picture=("$out/$moment.plain.png")
    "$build/bench/$program" "$resources" "$out/$moment.json" "$out/$moment.png" \
      "$out/$moment.$rep.json" "${picture[@]}" 2>"$out/$moment.$rep.log" || {
      echo "$program on $moment failed:" >&2
      cat "$out/$moment.$rep.log" >&2
      exit 2
    }
  done
done
"$build/bench/game_hats" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/game_hats.json" --benchmark_out_format=json >/dev/null \
  2>"$out/game_hats.log" || {
  echo "game_hats failed:" >&2
  cat "$out/game_hats.log" >&2
  exit 2
}
