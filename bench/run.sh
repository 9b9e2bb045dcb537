#!/usr/bin/env bash
# Builds the optimised tree and runs every benchmark with its baseline in the same run,
# ending with all the ratios together: load and analysis (Google Benchmark), a key in
# the row search, the peak memory of one load, the JSON output's peaks on the largest
# workbook, the delimited text end to end against the memchr floor and a peer, start-up
# against a bare Qt window, and the app's Analyze against the command line.
# RUNS (default 5) sets the runs of each whole-process measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target load_benchmark load_peak_memory tallyline tallyline-bench-data \
  tallyline-bench-workbook search_typing_benchmark line_count_floor bare_window tallydesk app app_benchmark
build=build/default
runs=${RUNS:-5}
data=/tmp/tallyline-bench-timesheet.csv
workbook=/tmp/tallyline-bench-timesheet.xlsx
hostile=$(mktemp -d)
summary=$(mktemp)
trap 'rm -rf "$hostile" "$summary"' EXIT
"$build/bench/tallyline-bench-data" csv "$data"
"$build/bench/tallyline-bench-workbook" "$workbook" "$hostile" >/dev/null
# Every "ratio ..." line of a section also goes to the summary at the end.
keep_ratios() { tee >(grep -E '^(ratio|peak|start-up ratio)' >>"$summary"); }

echo "== load and analysis (Google Benchmark)"
"$build/bench/load_benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== a key in the row search over the largest result table (window offscreen)"
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" DBUS_SESSION_BUS_ADDRESS=disabled: \
  "$build/bench/search_typing_benchmark" --benchmark_min_time=2

echo "== peak memory of one load"
"$build/bench/load_peak_memory" "$data"

echo "== JSON output on the largest workbook: peak resident memory of the whole process (goal: 64 MB)"
for command in table analyze; do
  kib=$(/usr/bin/time -f '%M' "$build/src/cli/tallyline" "$command" "$workbook" --json 2>&1 >/dev/null | tail -1)
  awk -v c="$command" -v k="$kib" 'BEGIN { printf "peak tallyline %s --json on the largest workbook: %.1f MB\n", c, k / 1024 }'
done | keep_ratios

echo "== delimited text end to end: the memchr floor, tallyline analyze --json and a peer"
# The peer is DuckDB's prebuilt library from the npm registry where it installs, else
# Python's csv module; both sum hours and value by client, project and person.
peer_dir=build/bench-peer
if [[ ! -d "$peer_dir/node_modules/@duckdb/node-api" ]] && command -v npm >/dev/null; then
  npm install --prefix "$peer_dir" --no-audit --no-fund --silent @duckdb/node-api >/dev/null 2>&1 || true
fi
peers=("python-csv=python3 bench/baseline_totals.py")
if [[ -d "$peer_dir/node_modules/@duckdb/node-api" ]]; then
  cp bench/duckdb_totals.mjs "$peer_dir/"
  peers=("duckdb=node $peer_dir/duckdb_totals.mjs" "${peers[@]}")
fi
python3 bench/csv_end_to_end.py "$runs" "$data" "floor=$build/bench/line_count_floor" \
  "tallyline=$build/src/cli/tallyline analyze --json" \
  "tallyline-one-thread=taskset -c 0 $build/src/cli/tallyline analyze --json" "${peers[@]}" | keep_ratios

echo "== start-up under Xvfb: exec to the first frame, tallydesk against a bare QApplication + QWidget::show()"
xvfb-run -a -s "-screen 0 1600x900x24" python3 bench/startup_benchmark.py "$((runs * 2 + 1))" \
  "$build/bench/bare_window" "$build/bin/tallydesk" | keep_ratios

echo "== the app's Analyze to results drawn, offscreen, against tallyline analyze on the same file"
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" DBUS_SESSION_BUS_ADDRESS=disabled: \
  python3 bench/app_against_cli.py "$runs" "$data" "$build/bench/app_benchmark" "$build/src/cli/tallyline" | keep_ratios

echo
echo "== all ratios and peaks of this run"
sleep 0.2
cat "$summary"
