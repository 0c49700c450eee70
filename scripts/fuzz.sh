#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer (and the address and
# undefined-behaviour sanitizers) in a build directory of their own, then runs each for a
# bounded time, all at once, from the seeds in tests/fuzz/corpus/. Fails when a target
# crashes; the input that did it is kept in the build directory's crashes/ folder.
#
#   scripts/fuzz.sh [SECONDS]      each target's time, 15 by default
#
# FUZZ_BUILD_DIR names the build directory (build-fuzz by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
dir=${FUZZ_BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DRUVA_FUZZ=ON -DRUVA_TESTS=OFF \
    -DRUVA_BENCH=OFF >/dev/null
cmake --build "$dir" -j6 --target fuzz_targets >/dev/null

# fontconfig keeps what it read of its configuration for the life of the process.
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/crashes"
declare -A pids
for target in "$dir"/tests/fuzz/fuzz_*; do
    name=${target##*/fuzz_}
    # New inputs go to a scratch corpus: the kept seeds stay as they are.
    mkdir -p "$work/$name"
    "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/crashes/$name-" "$work/$name" "tests/fuzz/corpus/$name" >"$work/$name.log" 2>&1 &
    pids[$name]=$!
done

failed=0
for name in "${!pids[@]}"; do
    if wait "${pids[$name]}"; then
        runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$work/$name.log")
        echo "fuzz $name: ${runs:-?} runs, no crash"
    else
        failed=1
        echo "fuzz $name: FAILED" >&2
        grep -E "ERROR|SUMMARY|check failed|Test unit written" "$work/$name.log" | head -20 >&2 || tail -20 "$work/$name.log" >&2
    fi
done
exit $failed
