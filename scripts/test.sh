#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: once optimised and
# once under AddressSanitizer and UndefinedBehaviorSanitizer; then the Windows host's
# tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
scripts/test-windows-host.sh
scripts/fuzz.sh 30
