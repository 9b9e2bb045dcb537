#!/usr/bin/env bash
# Prints the slowest build steps (from Ninja's log) and tests (from CTest's timings) of
# the given build folders, ten of each by default: scripts/slowest.sh [-n N] FOLDER...
set -euo pipefail
count=10
if [[ ${1:-} == -n ]]; then
  count=$2
  shift 2
fi
for build in "$@"; do
  if [[ -f $build/.ninja_log ]]; then
    echo "== slowest build steps in $build"
    # One line per output, the latest build of it winning; times are in milliseconds.
    awk -F '\t' '!/^#/ { took[$4] = $2 - $1 } END { for (out in took) printf "%8.1f s  %s\n", took[out] / 1000, out }' \
      "$build/.ninja_log" | sort -rn | head -n "$count"
  fi
  costs=$build/Testing/Temporary/CTestCostData.txt
  if [[ -f $costs ]]; then
    echo "== slowest tests in $build"
    # "<test> <runs> <average seconds>" lines, up to the "---" before the failed ones.
    awk '/^---/ { exit } { printf "%8.1f s  %s\n", $3, $1 }' "$costs" | sort -rn | head -n "$count"
  fi
done
