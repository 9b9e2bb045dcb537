#!/usr/bin/env bash
# Renders the main states of the screens offscreen into docs/screenshots/.
# Usage: scripts/screenshots.sh [build folder]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target tallyline-ui-screenshots -j2
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
"$build/src/ui/tallyline-ui-screenshots" "$root/docs/screenshots"
ls "$root/docs/screenshots"
