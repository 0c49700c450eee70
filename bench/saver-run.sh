#!/usr/bin/env bash
# What the saver costs while it runs: `ruvadidav /s` at its default settings for 20 seconds
# on a 1920x1080 virtual display, its processor time (user and system, from /proc) over the
# wall time, and its peak resident memory (VmHWM). Goals: at most 1% of one core, at most
# 40 MB.
#   bench/saver-run.sh [BUILD-FOLDER] [SECONDS]
set -u
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 2; }
seconds=${2:-20}
[ -x "$build/ruvadidav" ] || { echo "$build/ruvadidav is not built" >&2; exit 2; }

source "$(dirname "$0")/../scripts/xserver.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-bench.XXXXXX")
saver=
cleanup() {
    [ -n "$saver" ] && kill -9 "$saver" 2>/dev/null
    xserver_stop
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

xserver_start --screen 1920x1080x24 || exit 2

# An empty Windows directory: every setting at its default.
export RUVADIDAV_WINDOWS_DIR="$tmp"
unset XSCREENSAVER_WINDOW RUVADIDAV_DRIVER
"$build/ruvadidav" /s 2>"$tmp/stderr" &
saver=$!

# utime + stime of the process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$saver/stat" 2>/dev/null; }
# Start-up (fonts, resources, the desktop's picture) is not the steady state: measure from
# one second in.
sleep 1
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)
hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$saver/status" 2>/dev/null)
if [ -z "$end_ticks" ] || [ -z "$hwm_kb" ]; then
    echo "the saver ended early:" >&2
    cat "$tmp/stderr" >&2
    exit 1
fi
kill -TERM "$saver"
wait "$saver"
code=$?
saver=

hz=$(getconf CLK_TCK)
awk -v t="$((end_ticks - start_ticks))" -v hz="$hz" -v ns="$((end_ns - start_ns))" -v kb="$hwm_kb" -v code="$code" 'BEGIN {
    cpu = t / hz; wall = ns / 1e9; share = 100 * cpu / wall; mb = kb / 1024
    printf "wall time      %.1f s\n", wall
    printf "processor time %.2f s (user and system)\n", cpu
    printf "share of a core %.2f %%   goal at most 1 %%   %s\n", share, share <= 1 ? "met" : "MISSED"
    printf "peak resident  %.1f MB   goal at most 40 MB  %s\n", mb, mb <= 40 ? "met" : "MISSED"
    printf "exit code after SIGTERM %d\n", code
    exit (share <= 1 && mb <= 40 && code == 0) ? 0 : 1
}'
