#!/usr/bin/env bash
# Prints the slowest build steps (from Ninja's log) and tests (from CTest's timings) of
# the given build folders, ten of each by default: scripts/slowest.sh [-n N] FOLDER...
set -euo pipefail
count=10
# The first N lines of the standard input. It reads to the end, unlike head, whose early
# exit would end the writer with SIGPIPE and, under pipefail, fail the whole report.
first() { awk -v n="$count" 'NR <= n'; }
if [[ ${1:-} == -n ]]; then
  count=$2
  shift 2
fi
for build in "$@"; do
  if [[ -f $build/.ninja_log ]]; then
    echo "== slowest build steps in $build"
    # One line per build step, the latest run of it winning, among the outputs the build
    # still has (the log keeps those of removed files); a step with several outputs, such
    # as a target's moc run, is named by its shortest. Times are in milliseconds.
    ninja -C "$build" -t targets all 2>/dev/null | sed 's/: [^:]*$//' \
      | awk -F '\t' 'NR == FNR { known[$0] = 1; next }
          !/^#/ && ($4 in known) { run[$4] = $1 " " $2 }
          END {
            for (out in run) {
              step = run[out]
              if (!(step in name) || length(out) < length(name[step])) name[step] = out
            }
            for (step in name) { split(step, t, " "); printf "%8.1f s  %s\n", (t[2] - t[1]) / 1000, name[step] }
          }' - "$build/.ninja_log" | sort -rn | first
  fi
  costs=$build/Testing/Temporary/CTestCostData.txt
  if [[ -f $costs ]]; then
    echo "== slowest tests in $build"
    # "<test> <runs> <average seconds>" lines, up to the "---" before the failed ones.
    awk '/^---/ { exit } { printf "%8.1f s  %s\n", $3, $1 }' "$costs" | sort -rn | first
  fi
done
