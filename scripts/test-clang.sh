#!/usr/bin/env bash
# Builds Ruvadidav with clang in build-clang/ (a Release build) and runs the unit and
# scenario tests there, so the code stays clean under both compilers. JOBS sets how many
# compile and test jobs run at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-$(nproc)}
# -Werror: a warning under clang fails the run instead of scrolling by.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS=-Werror -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build build-clang -j "$jobs"
(cd build-clang && ctest --output-on-failure -j "$jobs")
