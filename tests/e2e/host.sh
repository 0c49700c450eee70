#!/usr/bin/env bash
# The saver under a screen-saver host (xscreensaver's way: a window id in -window-id or
# $XSCREENSAVER_WINDOW, which -root then means, or the root window), its options for one
# run, and the command lines and environments it refuses.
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
check "SIGTERM ends it within a second, by that signal (128 + 15)" equal "$EXIT_CODE" 143
check "  and leaves control.ini as it was" cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

# --- $XSCREENSAVER_WINDOW, as xscreensaver sets it ----------------------------------------
# The host paints its window white again between savers; here the probe of a fresh window
# would need a new host, so the check is that drawing goes on changing the picture.
before=$(probe 0,0,400,300)
XSCREENSAVER_WINDOW="$id" start_saver
check "with \$XSCREENSAVER_WINDOW it draws in that window" wait_change 0,0,400,300 5000 "$before"
kill -INT "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "  and SIGINT ends it by that signal (128 + 2)" equal "$EXIT_CODE" 130

# xscreensaver's own command line: --root with its window in $XSCREENSAVER_WINDOW.
before=$(probe 0,0,400,300)
outside_before=$(probe 500,0,500,700)
XSCREENSAVER_WINDOW="$id" start_saver --root
check "with --root and \$XSCREENSAVER_WINDOW it draws in the host's window" wait_change 0,0,400,300 5000 "$before"
check "  not on the root window under it" equal "$(probe 500,0,500,700)" "$outside_before"
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "  and SIGTERM ends it by that signal" equal "$EXIT_CODE" 143

# The settings' options count for the run: a new white host window is cleared at start,
# which control.ini does not ask for.
"$PROBE" --host 400x300 >"$E2E_TMP/host2.out" 2>&1 &
E2E_PIDS+=("$!")
for _ in $(seq 200); do grep -q '^window ' "$E2E_TMP/host2.out" && break; sleep 0.05; done
id2=$(awk '/^window / { print $2 }' "$E2E_TMP/host2.out")
check "a second host window exists" wait_common 0,0,400,300 ffffff 5000
XSCREENSAVER_WINDOW="$id2" start_saver --root --clear-at-start --speed 999 --fps
check "--clear-at-start blacks the host's window out" wait_common 0,0,400,300 000000 5000
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "  and control.ini is as it was" cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

# A settings program's preview, 200x150: even the largest spheres asked for leave most of
# it as it was (a radius of 50 at most), where one sphere of radius 201 would cover it.
"$PROBE" --host 200x150 >"$E2E_TMP/host3.out" 2>&1 &
host3=$!
E2E_PIDS+=("$host3")
for _ in $(seq 200); do grep -q '^window ' "$E2E_TMP/host3.out" && break; sleep 0.05; done
id3=$(awk '/^window / { print $2 }' "$E2E_TMP/host3.out")
check "a preview-sized host window exists" wait_common 0,0,200,150 ffffff 5000
start_saver -window-id "$id3" --max-size 200 --min-size 200 --clear-after 0 --speed 200
check "in a preview the saver draws" wait_colours 0,0,200,150 30 10000
check "  spheres no larger than the preview allows" equal "$(probe_field "$(probe 0,0,200,150)" common)" ffffff
kill -TERM "$SAVER_PID" "$host3"
wait_end "$SAVER_PID" 1000

# --- -root ----------------------------------------------------------------------------
root_before=$(probe 500,0,500,700)
start_saver -root
check "with -root it draws on the root window" wait_colours 500,0,500,700 30 10000
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "  and SIGTERM ends it by that signal" equal "$EXIT_CODE" 143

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
# A host's words with the settings' or an unknown option: never the settings dialog, which
# cannot take input in the host's window.
refused "-root with /c" 'unknown option "/c"' env XSCREENSAVER_WINDOW="$id" "$RUVADIDAV" -root /c
refused "--fps with /c" 'unknown option "/c"' env XSCREENSAVER_WINDOW="$id" "$RUVADIDAV" --fps /c
refused "an unknown option" 'unknown option "--colours"' "$RUVADIDAV" -window-id "$id" --colours 5
refused "a value out of bounds" '--max-size needs a whole number from 5 to 200, not "201"' \
    "$RUVADIDAV" -window-id "$id" --max-size 201
refused "a value that is no number" '--speed needs a whole number from 0 to 999, not "fast"' \
    "$RUVADIDAV" -window-id "$id" --speed fast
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
