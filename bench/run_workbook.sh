#!/usr/bin/env bash
# Builds the optimised tree and measures the largest timesheet workbook within the
# limits: load to a table against a plain raw inflate of its worksheet and shared strings
# in the same run (goal: at most 4 times, aiming at 3), and the peak memory of one
# whole-process load (goal: at most 128 MB). Then the hostile workbooks, each within every
# archive limit (goal: each refused or read within 5 seconds, peaking below 400 MB), and
# a timesheet of 200 000 rows whose sheet part is over the part limit (goal: refused in
# under 50 ms, nothing inflated).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target workbook_benchmark load_peak_memory tallyline-bench-workbook
build=build/default
data=/tmp/tallyline-bench-timesheet.xlsx
hostile=$(mktemp -d)
trap 'rm -rf "$hostile"' EXIT
"$build/bench/tallyline-bench-workbook" "$data" "$hostile"

echo "== load against inflate (Google Benchmark, median of 5)"
# The repetitions of the load and of the inflate take turns, so that a slow spell of a
# shared machine falls on both sides of the ratio rather than on one.
results=$(mktemp)
"$build/bench/workbook_benchmark" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results" --benchmark_out_format=json
python3 - "$results" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
load, inflate, warm = runs["loadWorkbookTable"], runs["inflateWorkbookParts"], runs["inflateWorkbookPartsIntoWarmBuffer"]
print(f"load {load:.0f} ms, inflate {inflate:.0f} ms: the load takes {load / inflate:.2f} times the inflate")
print(f"(inflate into a buffer kept warm across runs: {warm:.0f} ms, {load / warm:.2f} times)")
PY
rm -f "$results"

echo "== peak memory of one load"
/usr/bin/time -v "$build/bench/load_peak_memory" "$data" 2>&1 | grep -E 'file|Maximum resident'

echo "== hostile workbooks within the limits, and the timesheet over the part limit (one process each)"
for file in "$hostile"/*.xlsx; do
  printf '%s: ' "$(basename "$file" .xlsx)"
  /usr/bin/time -f 'max RSS %M KiB; the process: %e s elapsed, %U s user, %S s system' "$build/bench/load_peak_memory" "$file" 2>&1 | tr '\n' ' ' \
    | sed -E 's/, process before reading.*times the file size//'
  echo
done
