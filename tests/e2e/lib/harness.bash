# Shared by the end-to-end scripts: a private X server, the program under test, bounded
# waits and a tally of checks. Source it with the build folder as $1 of the script.
#
# Every wait has a limit, so a fault shows as a failed check, never as a hung run; the trap
# stops every process the script started, whatever way it ends. A wait for something to
# show (a window, a drawing) allows ten seconds, which a busy machine may need to start a
# program and which costs nothing when it shows at once. The scripts wait for the
# state they expect (a window, a picture), never for a fixed time, and share nothing, so
# that they can run at the same time.

source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/xserver.sh"

set -u

E2E_BUILD=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 2; }
RUVADIDAV="$E2E_BUILD/ruvadidav"
PROBE="$E2E_BUILD/ruvadidav-sdl-check"
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-e2e.XXXXXX")
E2E_PIDS=()
E2E_PASSED=0
E2E_FAILED=0

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
    xserver_stop
    wait 2>/dev/null
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
for program in "$RUVADIDAV" "$PROBE"; do
    [ -x "$program" ] || { echo "$program is not built" >&2; exit 2; }
done

# The settings of every run live in a folder of the test's own.
export RUVADIDAV_WINDOWS_DIR="$E2E_TMP/windows"
mkdir -p "$RUVADIDAV_WINDOWS_DIR"
# And the instance lock, which lives in the runtime folder, too.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XSCREENSAVER_WINDOW RUVADIDAV_DRIVER

# check NAME CONDITION...: runs the condition, counts and prints the result.
check() {
    local name=$1
    shift
    if "$@"; then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "ok    $name"
    else
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAIL  $name"
    fi
}

# Prints the closing line and ends the script: 0 only when every check passed.
finish() {
    echo "$E2E_PASSED passed, $E2E_FAILED failed"
    [ "$E2E_FAILED" -eq 0 ]
    exit $?
}

# start_xserver [--screen WxH[xDEPTH]]...: a private X server (scripts/xserver.sh); sets
# DISPLAY.
start_xserver() { xserver_start "$@" || exit 2; }

stop_xserver() { xserver_stop; }

# start_saver ARGS...: the program in the background; SAVER_PID, its stderr in SAVER_ERR.
start_saver() {
    SAVER_ERR="$E2E_TMP/stderr.$RANDOM"
    "$RUVADIDAV" "$@" 2>"$SAVER_ERR" &
    SAVER_PID=$!
    E2E_PIDS+=("$SAVER_PID")
}

# True while the process runs (a child that ended but was not waited for does not count).
running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# wait_end PID MILLISECONDS: waits at most that long for the process to end; sets EXIT_CODE
# (to "running" when it did not end) and is true when it ended.
wait_end() {
    local pid=$1 limit=$2 waited=0
    while running "$pid"; do
        if [ "$waited" -ge "$limit" ]; then
            EXIT_CODE=running
            return 1
        fi
        sleep 0.05
        waited=$((waited + 50))
    done
    wait "$pid" 2>/dev/null
    EXIT_CODE=$?
    return 0
}

# wait_window NAME MILLISECONDS: the id of a visible window of that exact name, once it shows.
wait_window() {
    local name=$1 limit=$2 i id
    for i in $(seq "$((limit / 50))"); do
        id=$(timeout 5 xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# geometry ID: "WxH+X+Y" of a window, in root coordinates.
geometry() {
    # Without an id xwininfo would wait for a click.
    [ -n "$1" ] || return 1
    timeout 5 xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { if (w) printf "%sx%s+%s+%s\n", w, h, x, y }'
}

# probe X,Y,W,H: "size WxH colours N common RRGGBB share P" of that part of the display.
probe() { timeout 10 "$PROBE" --probe "$1" 2>/dev/null; }

# The number after a word in a probe line: probe_field "$line" colours.
probe_field() { echo "$1" | awk -v k="$2" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }

equal() { [ "$1" = "$2" ] || { echo "      expected \"$2\", got \"$1\"" >&2; return 1; }; }
at_least() { [ "$1" -ge "$2" ] 2>/dev/null || { echo "      expected at least $2, got \"$1\"" >&2; return 1; }; }
contains() { grep -qF -- "$2" "$1" || { echo "      \"$2\" not in: $(head -c 300 "$1")" >&2; return 1; }; }

# wait_colours X,Y,W,H COUNT MILLISECONDS: waits until that part of the display shows at
# least COUNT colours, the sign that the saver draws (its window, its timer and its
# painter all run); true when it did in time.
wait_colours() {
    local waited=0 line
    while [ "$waited" -lt "$3" ]; do
        line=$(probe "$1")
        [ "$(probe_field "$line" colours)" -ge "$2" ] 2>/dev/null && return 0
        sleep 0.1
        waited=$((waited + 100))
    done
    return 1
}

# wait_change X,Y,W,H MILLISECONDS [BEFORE]: waits until that part of the display shows
# something else than BEFORE (a probe line; by default what it shows now).
wait_change() {
    local before=${3:-$(probe "$1")} waited=0
    while [ "$waited" -lt "$2" ]; do
        [ "$(probe "$1")" != "$before" ] && return 0
        sleep 0.05
        waited=$((waited + 50))
    done
    return 1
}

# settle X,Y,W,H: waits until the saver has drawn twice more in that part of the display.
# Input that came before has been handled by then (the saver reads its input before each
# tick), so that a check can say what it did not do.
settle() { wait_change "$1" 3000 && wait_change "$1" 3000; }

# wait_common X,Y,W,H RRGGBB MILLISECONDS: waits until that colour is the most common one
# in that part of the display.
wait_common() {
    local waited=0
    while [ "$waited" -lt "$3" ]; do
        [ "$(probe_field "$(probe "$1")" common)" = "$2" ] && return 0
        sleep 0.05
        waited=$((waited + 50))
    done
    return 1
}
