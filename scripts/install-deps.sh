#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need; with
# --fuzz, also clang and its libFuzzer runtime for scripts/fuzz.sh (CI does not fuzz,
# so it does not install them); with --format, clang-format for scripts/format.sh.
# Idempotent: apt is not called at all when every package is already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  # The billing book, the name folding of its entry keys, and its JSON export.
  libsqlite3-dev libicu-dev nlohmann-json3-dev
  python3
  qt6-base-dev qt6-translations-l10n
  # Bengali, Devanagari and Korean have no glyphs in the fonts a bare system has.
  fonts-noto-core fonts-noto-cjk
  # The secure-storage plug-in, and the keyring its test runs on a private session bus.
  qtkeychain-qt6-dev dbus gnome-keyring
  # The Windows host: cross-compiled with MinGW-w64 (GoogleTest built from its sources)
  # and tested under wine in a headless X server.
  g++-mingw-w64-x86-64 googletest wine wine64 xvfb xauth
  # The printable pages are printed to PDF by a real browser in their test.
  chromium
  # The e-invoices' test runs the European standard's business rules in node, whose
  # XSLT processor comes from the npm registry.
  nodejs npm
  # The invoice PDF: its payment code drawn by libqrencode; its test reads the PDF's
  # pages and text with poppler and decodes the code with zbar.
  libqrencode-dev poppler-utils zbar-tools
  # The invoices' journals are read back by the programs they are written for.
  hledger beancount
)
if [[ ${1:-} == --fuzz ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [[ ${1:-} == --format ]]; then
  packages+=(clang-format)
fi

# A machine whose node came with its own npm (as node's own builds do) keeps it: Debian's
# npm package cannot sit beside such a node.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  kept=()
  for package in "${packages[@]}"; do
    [[ $package == nodejs || $package == npm ]] || kept+=("$package")
  done
  packages=("${kept[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
