#!/usr/bin/env bash
# Formats every C++ file of the tree with .clang-format. With --check it changes nothing and lists the files that
# would change, failing when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--check" ]]; then
  status=0
  for file in "${files[@]}"; do
    if ! clang-format "$file" | cmp -s "$file" -; then
      echo "$file"
      status=1
    fi
  done
  exit "$status"
fi
clang-format -i "${files[@]}"
