#!/usr/bin/env bash
# Builds Ruvadidav and runs every test: unit and scenario tests through ctest, then the
# end-to-end runs of the real executable under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)")
for t in tests/e2e/*.sh; do
  [ -e "$t" ] || continue
  bash "$t" build
done
