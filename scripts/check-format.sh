#!/usr/bin/env bash
# Checks that every C++ source of the tree is laid out as .clang-format says; with --fix it
# rewrites the files that are not.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --style=file "${mode[@]}"
echo "format: every source follows .clang-format"
