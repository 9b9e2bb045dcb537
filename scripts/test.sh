#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: once optimised and
# once under AddressSanitizer and UndefinedBehaviorSanitizer, where the fuzz targets
# replay their seed corpora and the timing tests are left out (they measure only the
# optimised build); then the Windows host's tests under wine. Ends with the time of each
# stage and the slowest build steps and tests, so that the next slowdown shows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
stages=()
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  stages+=("$(printf '%5d s  %s' $((SECONDS - start)) "$name")")
}
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  timed "$preset build" cmake --build --preset "$preset" -j "$jobs"
  timed "$preset tests" ctest --preset "$preset" -j "$jobs"
done
timed "windows-host build and tests" scripts/test-windows-host.sh

echo "== time per stage"
printf '%s\n' "${stages[@]}"
scripts/slowest.sh build/default build/sanitize build/windows-host
