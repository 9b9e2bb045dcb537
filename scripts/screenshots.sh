#!/usr/bin/env bash
# Renders the main states of the screens offscreen into docs/screenshots/.
# Usage: scripts/screenshots.sh [build folder]   (default: build/default, the default
# preset's folder, configured first if it is not yet)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
if [[ ! -f $build/CMakeCache.txt ]]; then
  if [[ $# -gt 0 ]]; then
    echo "$build is not a configured build folder" >&2
    exit 1
  fi
  (cd "$root" && cmake --preset default >/dev/null)
fi
cmake --build "$build" --target tallyline-ui-screenshots -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
"$build/src/ui/tallyline-ui-screenshots" "$root/docs/screenshots"
ls "$root/docs/screenshots"
