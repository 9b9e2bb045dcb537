#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UBSan) and runs each
# fuzz target on its seed corpus for a while: 60 seconds each unless a number of
# seconds is given. New inputs the fuzzer finds go to a scratch folder, not the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(csv zip xml workbook)
scripts/install-deps.sh --fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/%/_fuzzer}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  echo "== fuzzing $target for ${seconds} s"
  mkdir -p "$scratch/$target"
  # A crash or a slow input is kept under build/fuzz/artifacts/ with the name libFuzzer
  # gives it; add it to the tests when it reveals a fault.
  log="$scratch/$target.log"
  mkdir -p build/fuzz/artifacts
  if ! build/fuzz/fuzz/"${target}_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
      -max_len=262144 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$target"- \
      "$scratch/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  tail -n 12 "$log"
done
