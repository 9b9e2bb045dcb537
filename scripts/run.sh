#!/usr/bin/env bash
# Sets up what is missing, builds, and analyses the built-in sample timesheet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tallyline
exec build/default/src/cli/tallyline analyze --sample "$@"
