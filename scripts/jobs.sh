#!/usr/bin/env bash
# Prints how many build and test jobs to run at once: JOBS when set (a whole number >= 1), else
# every core.
set -euo pipefail
if [ -n "${JOBS:-}" ]; then
  case $JOBS in
    *[!0-9]* | 0*) echo "JOBS must be a whole number of at least 1, not '$JOBS'" >&2; exit 2 ;;
  esac
  echo "$JOBS"
else
  nproc 2>/dev/null || echo 2
fi
