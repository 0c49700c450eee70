#!/usr/bin/env bash
# A private virtual X server for the tests and the benchmarks. Xvfb picks a free display
# number itself and takes its lock (-displayfd), so servers started at the same moment on a
# shared machine never race for a number, and it says the number only once it accepts
# clients, so nobody has to poll for it. The user's own display is never used.
#
#   scripts/xserver.sh [--screen WxH[xDEPTH]]... [--no-shm] COMMAND [ARGS...]
#       runs the command on a new server, stops the server afterwards and exits with the
#       command's code.
#   source scripts/xserver.sh; xserver_start [--screen WxH[xDEPTH]]...; ...; xserver_stop
#       the same inside a script: xserver_start exports DISPLAY and sets XSERVER_PID.
#
# Without --screen the display is one 1280x1024x24 screen; two or more --screen are the
# heads of one display, joined by Xinerama. The command also finds the display in
# RUVADIDAV_PRIVATE_DISPLAY, by which tests that grab and draw know that it is not a
# user's desktop. --no-shm starts the server without MIT-SHM, as a remote display is to
# its clients: no shared memory.

XSERVER_PID=
XSERVER_DIR=

xserver_start() {
    local screens=() args=() extra=() size number n=0
    while [ $# -gt 0 ]; do
        case $1 in
        --screen)
            [ $# -ge 2 ] || { echo "xserver.sh: --screen needs a size" >&2; return 2; }
            screens+=("$2")
            shift 2
            ;;
        --no-shm)
            extra+=(-extension MIT-SHM)
            shift
            ;;
        *) echo "xserver.sh: unknown option $1" >&2; return 2 ;;
        esac
    done
    [ ${#screens[@]} -gt 0 ] || screens=(1280x1024x24)
    for size in "${screens[@]}"; do
        [[ $size =~ ^[0-9]+x[0-9]+(x[0-9]+)?$ ]] || { echo "xserver.sh: not a size: $size" >&2; return 2; }
        [[ $size == *x*x* ]] || size+=x24
        args+=(-screen "$n" "$size")
        n=$((n + 1))
    done
    [ ${#screens[@]} -gt 1 ] && args=(+xinerama "${args[@]}")
    command -v Xvfb >/dev/null || { echo "xserver.sh: Xvfb is not installed (scripts/setup.sh installs it)" >&2; return 2; }

    XSERVER_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-xserver.XXXXXX") || return 2
    mkfifo "$XSERVER_DIR/ready" || return 2
    # -noreset: by default a server resets when its last client leaves and refuses new ones
    # meanwhile, which a test that opens and closes connections would run into.
    Xvfb -displayfd 3 -nolisten tcp -noreset "${args[@]}" "${extra[@]}" 3>"$XSERVER_DIR/ready" >"$XSERVER_DIR/log" 2>&1 &
    XSERVER_PID=$!
    # The number comes once the server is ready; a server that dies first closes the pipe,
    # which ends the read as well.
    read -r -t 20 number <"$XSERVER_DIR/ready"
    if ! [[ $number =~ ^[0-9]+$ ]]; then
        echo "xserver.sh: Xvfb did not start:" >&2
        cat "$XSERVER_DIR/log" >&2
        xserver_stop
        return 2
    fi
    export DISPLAY=":$number" RUVADIDAV_PRIVATE_DISPLAY=":$number"
    unset WAYLAND_DISPLAY
}

xserver_stop() {
    if [ -n "$XSERVER_PID" ]; then
        kill "$XSERVER_PID" 2>/dev/null
        wait "$XSERVER_PID" 2>/dev/null
    fi
    [ -n "$XSERVER_DIR" ] && rm -rf "$XSERVER_DIR"
    XSERVER_PID= XSERVER_DIR=
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -u
    options=()
    while [ "${1:-}" = --screen ] || [ "${1:-}" = --no-shm ]; do
        if [ "$1" = --no-shm ]; then
            options+=("$1")
            shift
            continue
        fi
        options+=("$1" "${2:-}")
        shift $(($# >= 2 ? 2 : 1))
    done
    [ $# -gt 0 ] || { echo "usage: $0 [--screen WxH[xDEPTH]]... COMMAND [ARGS...]" >&2; exit 2; }
    trap xserver_stop EXIT
    trap 'exit 130' INT TERM HUP
    xserver_start "${options[@]}" || exit 2
    "$@"
fi
