#!/usr/bin/env bash
# The saver and its settings under a Wayland compositor, with no X server to talk to: weston
# runs nested on a private X server (its X11 backend shows each output as an X window and
# forwards the X server's input), and the program gets only WAYLAND_DISPLAY. Spheres cover
# every output, the user ends the saver with the mouse or a key, a signal ends it, and the
# settings dialog takes typed input.
#   tests/e2e/wayland.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

command -v weston >/dev/null || { echo "weston is missing (scripts/setup.sh installs it)" >&2; exit 2; }

# weston's windows lie at the X server's corner, with room beside them for the pointer.
start_xserver --screen 1024x768x24
ini="$RUVADIDAV_WINDOWS_DIR/control.ini"
printf '[ScreenSaver.Ruvadidav]\r\nSpeed=55\r\n' >"$ini"

# A plain desktop in one colour, so that every other colour on an output is the program's;
# weston's own idle blanking and locking kept out of the way.
background=336699
cat >"$E2E_TMP/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff$background
panel-position=none
locking=false
EOF
socket=ruvadidav-wayland-$$

# start_weston [OPTION]...: weston on the X server, its socket in our runtime folder; waits
# until every output shows the plain desktop. Sets WESTON_PID.
start_weston() {
    rm -f "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR/$socket.lock"
    weston --backend=x11-backend.so --socket="$socket" --use-pixman --width=800 --height=600 \
        --config="$E2E_TMP/weston.ini" --log="$E2E_TMP/weston.log" "$@" >/dev/null 2>&1 &
    WESTON_PID=$!
    E2E_PIDS+=("$WESTON_PID")
    wait_common 0,0,800,600 "$background" 10000 || {
        echo "weston did not start:" >&2
        tail -20 "$E2E_TMP/weston.log" >&2
        exit 2
    }
}

stop_weston() {
    kill "$WESTON_PID" 2>/dev/null
    wait "$WESTON_PID" 2>/dev/null
}

# start_wayland_saver ARGS...: the program as a Wayland client only.
start_wayland_saver() {
    SAVER_ERR="$E2E_TMP/stderr.$RANDOM"
    env -u DISPLAY -u RUVADIDAV_PRIVATE_DISPLAY WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland \
        "$RUVADIDAV" "$@" 2>"$SAVER_ERR" &
    SAVER_PID=$!
    E2E_PIDS+=("$SAVER_PID")
}

# How the exit code tells of the signal is saver.sh's matter; here, that the signal ends it.
ended_by_term() { [ "$1" = 0 ] || [ "$1" = 143 ]; }

# weston's desktop: its colour everywhere but under weston's own pointer.
plain_desktop() {
    local line
    line=$(probe 0,0,800,600)
    [ "$(probe_field "$line" common)" = "$background" ] && at_least "$(probe_field "$line" share)" 98
}

saved_speed() { tr -d '\r' <"$ini" | grep -qx "Speed=$1"; }

# The saver's picture: spheres on black, and no corner of the output left to the desktop.
saver_draws() {
    local corner
    wait_colours 0,0,800,600 50 10000 && wait_common 0,0,800,600 000000 3000 || return 1
    for corner in 0,0 780,0 0,580 780,580; do
        [ "$(probe_field "$(probe "$corner,20,20")" common)" != "$background" ] || {
            echo "      the desktop shows at $corner" >&2
            return 1
        }
    done
}

start_weston
check "weston shows its plain desktop" plain_desktop

# --- Spheres over the output; the mouse ends it ---------------------------------------
start_wayland_saver /s
check "the saver draws spheres over the whole output" saver_draws
# The pointer is over weston's window and so over the saver's: the first move only records.
xdotool mousemove_relative 2 0
settle 0,0,800,600
check "a 2-pixel mouse move leaves it running" running "$SAVER_PID"
xdotool mousemove_relative 5 0
wait_end "$SAVER_PID" 3000
check "a 5-pixel mouse move ends it with code 0" equal "$EXIT_CODE" 0
check "the plain desktop shows again" wait_common 0,0,800,600 "$background" 3000

# --- A key ends it ------------------------------------------------------------------------
start_wayland_saver /s
check "the saver draws again" saver_draws
xdotool key a
wait_end "$SAVER_PID" 3000
check "a key ends it with code 0" equal "$EXIT_CODE" 0

# --- A signal ends it -------------------------------------------------------------------
start_wayland_saver /s
saver_draws
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 2000
check "SIGTERM ends it" ended_by_term "$EXIT_CODE"

# --- The settings take typed input ------------------------------------------------------
start_wayland_saver /c
check "the settings show on the teal desktop" wait_common 0,0,800,600 008080 10000
# The pace's field has the focus with its text selected: typing replaces it.
xdotool type 7
xdotool key Return
wait_end "$SAVER_PID" 3000
check "OK ends the settings with code 1" equal "$EXIT_CODE" 1
check "the typed pace is saved" saved_speed 7
stop_weston

# --- Two outputs: each has a window of spheres ------------------------------------------
# The pointer away from both outputs: a window taken away from under it would move it
# from one output to the other, which ends the saver.
xdotool mousemove 1000 750
start_weston --output-count=2
start_wayland_saver /s
check "the top output draws spheres" saver_draws
# weston's windows lie one over the other; xwininfo lists the top one first. Without it the
# other is exposed, and weston draws that output again.
top=$(xwininfo -root -tree | awk '/"Weston Compositor - screen[0-9]+"/ { print $1; exit }')
check "weston shows two outputs" equal "$(xwininfo -root -tree | grep -c '"Weston Compositor - screen')" 2
xdotool windowunmap --sync "$top"
check "the other output draws spheres too" saver_draws
check "  and the saver still runs" running "$SAVER_PID"
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 2000
stop_weston

finish
