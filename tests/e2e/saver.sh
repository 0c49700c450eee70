#!/usr/bin/env bash
# The saver on a real (virtual) X display: it covers the screen with spheres, the user ends
# it by moving the mouse or pressing a key, a second one does not start, a signal ends it
# without touching its settings, and a display that goes away ends it with a message.
#   tests/e2e/saver.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

start_xserver --screen 1280x1024x24
ini="$RUVADIDAV_WINDOWS_DIR/control.ini"
# A fast pace so that a couple of seconds show many spheres; the rest at their defaults.
printf '[ScreenSaver.Ruvadidav]\r\nSpeed=55\r\n; kept as it is\r\n\r\n[Other]\r\nKey=Value\r\n' >"$ini"
cp "$ini" "$E2E_TMP/control.ini.before"

# The root window's own picture, for the comparison below.
root_before=$(probe 0,0,1280,1024)

# --- Spheres over the whole screen ---------------------------------------------------
start_saver /s
window=$(wait_window Ruvadidav 10000)
check "the saver shows its window" [ -n "$window" ]
check "the window covers the screen" equal "$(geometry "$window")" "1280x1024+0+0"
check "the screen shows many colours (shaded spheres)" wait_colours 0,0,1280,1024 50 10000
check "the screen is not the root window's picture" [ "$(probe 0,0,1280,1024)" != "$root_before" ]
settle 0,0,1280,1024
check "the saver goes on drawing" running "$SAVER_PID"

# --- The mouse: a small move is not enough, a larger one ends it ----------------------
xdotool mousemove_relative 2 0
settle 0,0,1280,1024
check "a 2-pixel mouse move leaves it running" running "$SAVER_PID"
xdotool mousemove_relative 5 0
wait_end "$SAVER_PID" 2000
check "a 5-pixel mouse move ends it with code 0" equal "$EXIT_CODE" 0
check "the window is gone" [ -z "$(xdotool search --onlyvisible --name '^Ruvadidav$' 2>/dev/null)" ]

# --- A key ends it --------------------------------------------------------------------
start_saver /s
check "the saver draws again" wait_colours 0,0,1280,1024 50 10000
xdotool key a
wait_end "$SAVER_PID" 2000
check "a key ends it with code 0" equal "$EXIT_CODE" 0

# --- A second instance ----------------------------------------------------------------
start_saver /s
first=$SAVER_PID
wait_colours 0,0,1280,1024 50 10000
# Every window made on the screen shows in the root's substructure events.
xev -root -event substructure >"$E2E_TMP/second.xev" 2>&1 &
xev_pid=$!
E2E_PIDS+=("$xev_pid")
# Once xev reports a window of ours, it hears every later one: a marker window is made
# again until xev, which may start slowly, reports one.
for _ in $(seq 20); do
    "$PROBE" --host 10x10 >/dev/null 2>&1 &
    marker=$!
    for _ in $(seq 20); do grep -q CreateNotify "$E2E_TMP/second.xev" && break; sleep 0.05; done
    kill "$marker"
    wait "$marker" 2>/dev/null
    grep -q CreateNotify "$E2E_TMP/second.xev" && break
done
for _ in $(seq 200); do grep -q DestroyNotify "$E2E_TMP/second.xev" && break; sleep 0.05; done
heard=$(grep -c CreateNotify "$E2E_TMP/second.xev")
check "xev hears the windows made on the screen" at_least "$heard" 1
start_saver /s
wait_end "$SAVER_PID" 2000
check "a second saver ends at once with code 0" equal "$EXIT_CODE" 0
DISPLAY=$DISPLAY.0 start_saver /s
wait_end "$SAVER_PID" 2000
check "  and so does one on the same screen spelled $DISPLAY.0" equal "$EXIT_CODE" 0
kill "$xev_pid"
check "  neither made a window, not for a moment" equal "$(grep -c CreateNotify "$E2E_TMP/second.xev")" "$heard"
check "the first one still runs" running "$first"

# --- A signal ends it and leaves the settings as they were ---------------------------
kill -TERM "$first"
wait_end "$first" 1000
check "SIGTERM ends it with code 0 within a second" equal "$EXIT_CODE" 0
check "control.ini is byte for byte as it was" cmp -s "$ini" "$E2E_TMP/control.ini.before"

start_saver /s
wait_colours 0,0,1280,1024 50 10000
kill -INT "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "SIGINT ends it with code 0 within a second" equal "$EXIT_CODE" 0

# --- The desktop stays under the spheres when the screen is not cleared at start ------
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\nScreenClearAtStart=0\n' >"$ini"
start_saver /s
wait_colours 0,0,1280,1024 50 10000
shot=$(probe 0,0,1280,1024)
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
# The root's weave is the most common colour of the picture still, under a few spheres.
check "without clearing, the desktop shows between the spheres" \
    equal "$(probe_field "$shot" common)" "$(probe_field "$root_before" common)"
check "  and spheres are drawn over it" at_least "$(probe_field "$shot" colours)" 50

# --- The display goes away ------------------------------------------------------------
start_saver /s
wait_colours 0,0,1280,1024 50 10000
stop_xserver
wait_end "$SAVER_PID" 3000
check "a lost display ends it with code 1" equal "$EXIT_CODE" 1
check "  and a message" contains "$SAVER_ERR" "connection to the display was lost"

finish
