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
# A fresh clone in CI reads no debug information from the optimised build, and it is a
# third of the compile time; nor does it run the benchmarks, whose speed figures come
# from bench/run.sh on a developer's build/default. -O1 keeps the build optimised for the
# timing tests at a smaller compile cost than -O2. A developer's build/default keeps -O2,
# the debug information and the benchmarks. The sanitize build is a Debug build: in CI
# it keeps only the line tables (-g1), which are all its reports need and compile a
# quarter faster than full debug information. The sanitize preset compiles each file
# alone, which catches a missing include; on two cores that takes about four times as
# long as its batches, so CI builds it in batches. Neither builds the benchmarks.
ci_flags=()
if [[ -n ${CI:-} ]]; then
  ci_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DTALLYLINE_BUILD_BENCHMARKS=OFF
    -DCMAKE_UNITY_BUILD=ON)
fi
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" "${ci_flags[@]}" >/dev/null
  timed "$preset build" cmake --build --preset "$preset" -j "$jobs"
  timed "$preset tests" ctest --preset "$preset" -j "$jobs"
done
timed "windows-host build and tests" scripts/test-windows-host.sh

echo "== time per stage"
printf '%s\n' "${stages[@]}"
scripts/slowest.sh build/default build/sanitize build/windows-host
