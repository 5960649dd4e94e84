#!/usr/bin/env bash
# Builds what a check needs with its whole output in LOG, and on a failure shows the end of it:
# a build's pages of progress would bury the error in the test's output.
#   build_logged.sh LOG COMMAND...
set -euo pipefail
log="$1"
shift
mkdir -p "$(dirname "$log")"
if ! "$@" >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed (the whole log is $log)." >&2
  exit 1
fi
tail -n 3 "$log"
