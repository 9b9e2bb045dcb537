#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the desktop program tallydesk from the
# build tree, which is laid out as installed (bin/tallydesk, bin/data/app.so, the
# assets). Without a display there is no window to show, so the built-in sample
# timesheet is analysed on the command line instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): analysing the built-in sample with tallyline instead."
  cmake --build --preset default --target tallyline
  exec build/default/src/cli/tallyline analyze --sample "$@"
fi
cmake --build --preset default --target tallydesk app
exec build/default/bin/tallydesk "$@"
