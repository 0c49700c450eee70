#!/usr/bin/env bash
# Sets up, configures and builds Ruvadidav in build/ (a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
