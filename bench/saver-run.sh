#!/usr/bin/env bash
# What the saver costs while it runs, on a 1920x1080 and a 3840x2160 virtual display:
# `ruvadidav /s` at its default settings for SECONDS (20) seconds, from one second after its
# start; its processor time (user and system, from /proc) over the wall time, beside the X
# server's over the same span; its peak resident memory (VmHWM); and the time from its
# start to its first sphere on the screen (watched by ruvadidav-sdl-check --first-sphere).
# Each size is run RUNS (3) times; the medians are printed.
#   bench/saver-run.sh [BUILD-FOLDER] [SECONDS] [RUNS]
set -u
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 2; }
seconds=${2:-20}
runs=${3:-3}
[ -x "$build/ruvadidav" ] || { echo "$build/ruvadidav is not built" >&2; exit 2; }
[ -x "$build/ruvadidav-sdl-check" ] || { echo "$build/ruvadidav-sdl-check is not built" >&2; exit 2; }

source "$(dirname "$0")/../scripts/xserver.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-bench.XXXXXX")
saver=
watcher=
cleanup() {
    [ -n "$saver" ] && kill -9 "$saver" 2>/dev/null
    [ -n "$watcher" ] && kill -9 "$watcher" 2>/dev/null
    xserver_stop
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run on the server that runs now: prints "saver% server% peakMB startms".
run_once() {
    # An empty Windows directory: every setting at its default.
    rm -rf "$tmp/windows" && mkdir -p "$tmp/windows"
    "$build/ruvadidav-sdl-check" --first-sphere >"$tmp/first" 2>/dev/null &
    watcher=$!
    for _ in $(seq 400); do grep -q '^ready' "$tmp/first" && break; sleep 0.01; done
    local start_ns
    start_ns=$(date +%s%N)
    RUVADIDAV_WINDOWS_DIR="$tmp/windows" "$build/ruvadidav" /s 2>"$tmp/stderr" &
    saver=$!
    wait "$watcher"
    watcher=
    local first_ns
    first_ns=$(sed -n 2p "$tmp/first")
    # Start-up (fonts, resources, the desktop's picture) is not the steady state: measure
    # from one second in.
    sleep 1
    local t0 x0 n0 t1 x1 n1 hwm
    t0=$(cpu_ticks "$saver") x0=$(cpu_ticks "$XSERVER_PID") n0=$(date +%s%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$saver") x1=$(cpu_ticks "$XSERVER_PID") n1=$(date +%s%N)
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$saver/status" 2>/dev/null)
    if [ -z "$t1" ] || [ -z "$hwm" ] || [ -z "$first_ns" ]; then
        echo "the saver ended early or drew nothing:" >&2
        cat "$tmp/stderr" >&2
        return 1
    fi
    kill -TERM "$saver"
    wait "$saver" || { echo "the saver did not end with 0 after SIGTERM" >&2; return 1; }
    saver=
    awk -v t=$((t1 - t0)) -v x=$((x1 - x0)) -v hz="$(getconf CLK_TCK)" -v ns=$((n1 - n0)) -v kb="$hwm" \
        -v start=$(((first_ns - start_ns) / 1000000)) \
        'BEGIN { printf "%.3f %.3f %.1f %d\n", 100 * t / hz / (ns / 1e9), 100 * x / hz / (ns / 1e9), kb / 1024, start }'
}

status=0
# size, then the goals: saver's share of a core (%), peak resident (MB), start (ms).
for row in "1920x1080 0.42 20 85" "3840x2160 0.44 45 85"; do
    read -r size cpu_goal mb_goal start_goal <<<"$row"
    xserver_start --screen "${size}x24" || exit 2
    : >"$tmp/runs"
    for _ in $(seq "$runs"); do run_once >>"$tmp/runs" || { status=1; break; }; done
    xserver_stop
    [ -s "$tmp/runs" ] || continue
    cpu=$(awk '{ print $1 }' "$tmp/runs" | median)
    server=$(awk '{ print $2 }' "$tmp/runs" | median)
    mb=$(awk '{ print $3 }' "$tmp/runs" | median)
    start=$(awk '{ print $4 }' "$tmp/runs" | median)
    echo "$size, median of $(wc -l <"$tmp/runs") runs of ${seconds} s:"
    awk -v c="$cpu" -v s="$server" -v m="$mb" -v t="$start" -v cg="$cpu_goal" -v mg="$mb_goal" -v tg="$start_goal" 'BEGIN {
        printf "  saver, share of a core   %6.2f %%   goal at most %.2f %%  %s\n", c, cg, c <= cg ? "met" : "MISSED"
        printf "  X server, the same span  %6.2f %%\n", s
        printf "  peak resident            %6.1f MB  goal at most %d MB     %s\n", m, mg, m <= mg ? "met" : "MISSED"
        printf "  start to first sphere    %6d ms  goal at most %d ms     %s\n", t, tg, t <= tg ? "met" : "MISSED"
        exit (c <= cg && m <= mg && t <= tg) ? 0 : 1
    }' || status=1
done
exit $status
