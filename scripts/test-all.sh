#!/usr/bin/env bash
# Builds Ruvadidav and runs every test: the end-to-end runs of the real executable, all
# scripts at once and each on X servers of its own, while ctest runs the unit and scenario
# tests. A failure does not stop the rest: everything reports, then the run fails.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh || exit 1

logs=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-tests.XXXXXX")
scripts=(tests/e2e/*.sh)
pids=()
trap 'rm -rf "$logs"' EXIT
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM
for i in "${!scripts[@]}"; do
  bash "${scripts[i]}" build >"$logs/$i" 2>&1 &
  pids[i]=$!
done

failed=()
(cd build && ctest --output-on-failure -j "$(nproc)") || failed+=(ctest)
# Each script's report in one piece, in the order of their names.
for i in "${!scripts[@]}"; do
  wait "${pids[i]}" || failed+=("${scripts[i]}")
  echo "--- ${scripts[i]}"
  cat "$logs/$i"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all tests passed"
