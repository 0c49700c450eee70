#!/usr/bin/env bash
# The saver under a screen-saver host (xscreensaver's way: a window id in -window-id or
# $XSCREENSAVER_WINDOW, or -root), and the command lines and environments it refuses.
#   tests/e2e/host.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

start_xserver --screen 1024x768x24
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
cp "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

# The host's window: plain white, 400x300 at the top left corner.
"$PROBE" --host 400x300 >"$E2E_TMP/host.out" 2>&1 &
host=$!
E2E_PIDS+=("$host")
for _ in $(seq 200); do grep -q '^window ' "$E2E_TMP/host.out" && break; sleep 0.05; done
id=$(awk '/^window / { print $2 }' "$E2E_TMP/host.out")
check "the host window exists" [ -n "$id" ]
white=$(probe 0,0,400,300)

# --- -window-id: it draws in that window, and nowhere else --------------------------
outside_before=$(probe 500,0,500,700)
start_saver -window-id "$id"
check "with -window-id it draws in the host's window" wait_colours 0,0,400,300 30 10000
check "  and makes no window of its own" [ -z "$(xdotool search --name '^Ruvadidav$' 2>/dev/null)" ]
check "  and leaves the rest of the screen alone" equal "$(probe 500,0,500,700)" "$outside_before"
xdotool mousemove 200 150 mousemove_relative 20 20 key a
settle 0,0,400,300
check "  and input, which is the host's, does not end it" running "$SAVER_PID"
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "SIGTERM ends it with code 0 within a second" equal "$EXIT_CODE" 0
check "  and leaves control.ini as it was" cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

# --- $XSCREENSAVER_WINDOW, as xscreensaver sets it ----------------------------------------
# The host paints its window white again between savers; here the probe of a fresh window
# would need a new host, so the check is that drawing goes on changing the picture.
before=$(probe 0,0,400,300)
XSCREENSAVER_WINDOW="$id" start_saver
check "with \$XSCREENSAVER_WINDOW it draws in that window" wait_change 0,0,400,300 5000 "$before"
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "  and SIGTERM ends it with code 0" equal "$EXIT_CODE" 0

# --- -root ----------------------------------------------------------------------------
root_before=$(probe 500,0,500,700)
start_saver -root
check "with -root it draws on the root window" wait_colours 500,0,500,700 30 10000
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "  and SIGTERM ends it with code 0" equal "$EXIT_CODE" 0

# --- The host's window goes away -----------------------------------------------------
start_saver -window-id "$id"
wait_change 0,0,400,300 5000 "$white"
kill -TERM "$host"
wait_end "$SAVER_PID" 2000
check "when the host's window goes away the saver ends" [ "$EXIT_CODE" != running ]

# --- What it refuses ------------------------------------------------------------------
# refused NAME MESSAGE COMMAND...: the command ends at once with code 1 and the message.
refused() {
    local name=$1 message=$2
    shift 2
    "$@" 2>"$E2E_TMP/refused.err" &
    local pid=$!
    E2E_PIDS+=("$pid")
    wait_end "$pid" 3000
    check "$name: code 1" equal "$EXIT_CODE" 1
    check "$name: says why" contains "$E2E_TMP/refused.err" "$message"
}
refused "-window-id that is no number" 'needs a window id' "$RUVADIDAV" -window-id abc
refused "-window-id without an id" 'needs a window id' "$RUVADIDAV" -window-id
refused "-window-id of no window" 'there is no window 0x7ffffff0' "$RUVADIDAV" -window-id 0x7ffffff0
refused "\$XSCREENSAVER_WINDOW that is no number" 'XSCREENSAVER_WINDOW is not a window id' \
    env XSCREENSAVER_WINDOW=0xzz "$RUVADIDAV"
refused "\$XSCREENSAVER_WINDOW of no window" 'there is no window' \
    env XSCREENSAVER_WINDOW=12345 "$RUVADIDAV"
refused "no display" 'ruvadidav: needs a display; use ruvadidav-preview to render the saver to a picture' \
    env -u DISPLAY -u WAYLAND_DISPLAY "$RUVADIDAV" /s
refused "an unknown driver" 'RUVADIDAV_DRIVER must be' env RUVADIDAV_DRIVER=vga "$RUVADIDAV" /s

env -u DISPLAY RUVADIDAV_DRIVER=headless "$RUVADIDAV" /s 2>/dev/null &
pid=$!
E2E_PIDS+=("$pid")
wait_end "$pid" 5000
check "RUVADIDAV_DRIVER=headless runs without a display and ends with code 0" equal "$EXIT_CODE" 0
check "none of it changed control.ini" cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

finish
