#!/usr/bin/env bash
# The saver over a display of two screens joined by Xinerama, and the desktop window of the
# other modes.
#   tests/e2e/screens.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

# --- Two screens ------------------------------------------------------------------------
start_xserver --screen 800x600x24 --screen 640x480x24
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
cp "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"
# The union of the heads that the server reports. (Xvfb puts every screen at 0,0, so
# here the union is the larger one; on a real pair side by side it is both.)
union=$(xdpyinfo -ext XINERAMA 2>/dev/null | awk '
    /head #/ { split($3, s, "x"); split($5, o, ","); r = o[1] + s[1]; b = o[2] + s[2];
               if (n++ == 0 || o[1] < l) l = o[1]; if (n == 1 || o[2] < t) t = o[2];
               if (r > R) R = r; if (b > B) B = b }
    END { if (n) printf "%d %dx%d+%d+%d\n", n, R - l, B - t, l, t }')
check "the server has two heads" equal "${union%% *}" 2
start_saver /s
window=$(wait_window Ruvadidav 10000)
check "the saver window covers the union of the heads" equal "$(geometry "$window")" "${union#* }"
check "  and draws on it" wait_colours 0,0,800,600 50 10000
xdotool key a
wait_end "$SAVER_PID" 2000
check "  and a key ends it with code 0" equal "$EXIT_CODE" 0
stop_xserver

# --- The desktop of configuration mode --------------------------------------------------
# in_desktop ID X Y: the point of the 640x480 desktop shown in window ID, as "X Y" of the
# root window.
in_desktop() {
    local origin
    origin=$(geometry "$1" | cut -d+ -f2-)
    [ -n "$origin" ] || return 1
    echo "$(( ${origin%+*} + $2 )) $(( ${origin#*+} + $3 ))"
}
# wait_dialog ID: waits until the settings dialog shows on that desktop: the dialog's grey
# around its OK and Cancel buttons, where the desktop is teal.
wait_dialog() {
    local corner
    corner=$(in_desktop "$1" 340 250) || return 1
    wait_common "${corner/ /,},56,56" c0c0c0 10000
}

start_xserver --screen 1280x1024x24
start_saver /c
window=$(wait_window Ruvadidav 10000)
check "/c shows a window titled Ruvadidav" [ -n "$window" ]
check "  of 640x480" equal "$(geometry "$window" | cut -d+ -f1)" 640x480
check "  with the settings dialog on it" wait_dialog "$window"
check "  which stays" running "$SAVER_PID"
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
# Configuration mode ends with code 1 whichever way its dialog ends.
check "SIGTERM ends it within a second with the code of configuration mode, 1" equal "$EXIT_CODE" 1
check "  and its window is gone" [ -z "$(xdotool search --name '^Ruvadidav$' 2>/dev/null)" ]
check "  and control.ini is as it was" cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

# --- The settings dialog takes the mouse -------------------------------------------------
# click_in ID X Y: a left click at a point of the 640x480 desktop shown in window ID.
click_in() {
    local point
    point=$(in_desktop "$1" "$2" "$3") || return 1
    xdotool mousemove ${point} click 1
}
start_saver /c
window=$(wait_window Ruvadidav 10000)
wait_dialog "$window"
click_in "$window" 368 295   # Cancel
wait_end "$SAVER_PID" 2000
check "Cancel in the settings dialog ends it with code 1" equal "$EXIT_CODE" 1
check "  and writes nothing" cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$E2E_TMP/control.ini.before"

start_saver /c
window=$(wait_window Ruvadidav 10000)
wait_dialog "$window"
click_in "$window" 368 262   # OK
wait_end "$SAVER_PID" 2000
check "OK in the settings dialog ends it with code 1" equal "$EXIT_CODE" 1
check "  and writes the settings" grep -q '^ClearAfter=20' "$RUVADIDAV_WINDOWS_DIR/control.ini"
check "  keeping what was there" grep -q '^Speed=55' "$RUVADIDAV_WINDOWS_DIR/control.ini"

finish
