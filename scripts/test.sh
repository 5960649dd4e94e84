#!/usr/bin/env bash
# Builds every test suite with AddressSanitizer and UndefinedBehaviorSanitizer (the "test"
# preset, where warnings are errors) and runs them all, the checks of the web page and of the
# Debian package included (CTest builds the page and the package first, so none of those is
# skipped), then fuzzes every reader of outside input for a short while. Fails when any fails.
# FANGCOIF_JOBS limits the compilers and tests run at once (default: one a core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# Before configuring: the build looks for Chromium to set up the web checks.
bash "$root/scripts/install-web-deps.sh"
jobs="${FANGCOIF_JOBS:-$(nproc)}"

# The preset's tests need no display or sound card. LeakSanitizer can crash at exit while it
# walks the thread-local storage of the GL driver's threads; the preset's options do not follow
# that storage, which keeps the leak check (our code keeps no heap memory there).
(cd "$root" && cmake --preset test >/dev/null)
(cd "$root" && cmake --build --preset test -j"$jobs")
(cd "$root" && ctest --preset test -j"$jobs")

# Every reader of outside input fuzzed for a short while (a tree of its own, built with clang),
# its seeds and the inputs of earlier findings first.
FANGCOIF_ASSETS_FROM="$root/build-tests" bash "$root/scripts/fuzz.sh" 10
