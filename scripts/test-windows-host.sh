#!/usr/bin/env bash
# Cross-compiles the Windows host tallydesk.exe with MinGW-w64 and runs its tests under
# wine in a headless X server, with a wine prefix of its own that is removed afterwards.
# Called by scripts/test.sh; it also runs on its own.
set -euo pipefail
cd "$(dirname "$0")/.."

# Outside CI a machine without the tools skips this stage; in CI (CI set) a skipped
# stage would hide behind a green run, so it fails instead.
skip() {
  if [[ -n ${CI:-} ]]; then
    echo "Windows host tests cannot run: $1" >&2
    exit 1
  fi
  echo "Windows host tests skipped: $1"
  exit 0
}

for tool in x86_64-w64-mingw32-g++-posix wine wineserver xvfb-run; do
  command -v "$tool" >/dev/null || skip "$tool is missing; scripts/install-deps.sh installs it."
done

echo "== windows-host build"
cmake --preset windows-host >/dev/null
cmake --build --preset windows-host -j "$(nproc)"

# Quiet wine, no Mono or Gecko installers, and no menu entries in the real home folder.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tallyline-wine.XXXXXX")"
export WINEPREFIX
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# A new prefix takes a quarter of a minute; a machine where wine cannot start a program
# at all (no 64-bit wine loader, no kernel support) is where these tests are skipped.
wine wineboot --init </dev/null >/dev/null 2>&1 || true
wineserver -w
wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || skip "wine cannot run Windows programs on this machine."

echo "== windows-host tests under wine"
xvfb-run -a -s "-screen 0 2560x1600x24" bash -euo pipefail -c '
  # A wine virtual desktop answers the window messages itself; with no window manager
  # in the X server, every closed window would wait two seconds for one.
  wine reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
  wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /t REG_SZ /d 2400x1500 /f >/dev/null 2>&1
  wineserver -k || true
  wineserver -w
  # The server and wine'"'"'s own services stay up between the test programs, started here
  # without the test runner'"'"'s output pipes, which they would otherwise hold open.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1
  ctest --preset windows-host
'
