#!/usr/bin/env bash
# Builds the optimised tree and runs the benchmarks with their baselines in one run:
# Google Benchmark for load and analysis, peak memory of one load, and the end-to-end
# command-line analysis against the plain Python script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target load_benchmark load_peak_memory tallyline tallyline-bench-data search_typing_benchmark
build=build/default
data=/tmp/tallyline-bench-timesheet.csv
"$build/bench/tallyline-bench-data" csv "$data"

echo "== load and analysis (Google Benchmark)"
"$build/bench/load_benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== a key in the row search over the largest result table (window offscreen)"
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" DBUS_SESSION_BUS_ADDRESS=disabled: \
  "$build/bench/search_typing_benchmark" --benchmark_min_time=2

echo "== peak memory of one load"
"$build/bench/load_peak_memory" "$data"

echo "== end to end: tallyline analyze --json against the Python csv-module baseline"
time_of() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    local elapsed=$(((end - start) / 1000000))
    if [[ -z "$best" || $elapsed -lt $best ]]; then best=$elapsed; fi
  done
  echo "$best"
}
ours=$(time_of "$build/src/cli/tallyline" analyze "$data" --json)
baseline=$(time_of python3 bench/baseline_totals.py "$data")
echo "tallyline analyze --json: ${ours} ms (best of 5)"
echo "python csv baseline:      ${baseline} ms (best of 5)"
awk -v a="$ours" -v b="$baseline" 'BEGIN { printf "ratio: %.2f of the baseline\n", a / b }'
