#!/usr/bin/env bash
# Builds every test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# Before configuring: the build looks for Chromium to set up the web checks.
bash "$root/scripts/install-web-deps.sh"

build="$root/build-tests"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFANGCOIF_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The web version of the same code, for the check that plays it in headless Chromium.
if ! bash "$root/scripts/web.sh" "$build/resources" >"$build/web-build.log" 2>&1; then
  tail -n 40 "$build/web-build.log"
  echo "The web build failed (the whole log is $build/web-build.log)." >&2
  exit 1
fi
# The Debian package from a release build of its own, with the pictures, sounds and icons of
# this build, for the check that unpacks and plays it.
rm -rf "$build/package"
if ! FANGCOIF_PACKAGE_BUILD="$root/build-package-tests" FANGCOIF_ASSETS_FROM="$build" \
    bash "$root/scripts/package.sh" "$build/package" >"$build/package-build.log" 2>&1; then
  tail -n 40 "$build/package-build.log"
  echo "The package build failed (the whole log is $build/package-build.log)." >&2
  exit 1
fi

# Tests never need a display or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# LeakSanitizer can crash at exit while it walks the thread-local storage of the GL driver's
# threads; not following that storage keeps the leak check (our code keeps no heap memory there).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300

# Every reader of outside input fuzzed for a short while (a tree of its own, built with clang),
# its seeds and the inputs of earlier findings first.
FANGCOIF_ASSETS_FROM="$build" bash "$root/scripts/fuzz.sh" 10
