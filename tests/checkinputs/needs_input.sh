#!/usr/bin/env bash
# Runs a check whose input another build makes (the web page, the Debian package), or skips it
# when that input is missing, saying what is missing and how to make it. CTest takes the exit
# status 77 for a skip.
#   needs_input.sh PATTERN HOW COMMAND...   (PATTERN: a path, globs allowed)
set -euo pipefail
pattern="$1"
how="$2"
shift 2
if ! compgen -G "$pattern" >/dev/null; then
  echo "Skipped: nothing at $pattern; $how"
  exit 77
fi
exec "$@"
