#!/usr/bin/env bash
# The saver on a display that shares no memory with its clients (a server without MIT-SHM,
# as a remote display is): every picture goes through the socket, and the saver runs as it
# does elsewhere, in its own window and under a host, without a word about it.
#   tests/e2e/no-shm.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

start_xserver --screen 1024x768x24 --no-shm
check "the server has no MIT-SHM" [ -z "$(xdpyinfo 2>/dev/null | grep MIT-SHM)" ]
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\nScreenClearAtStart=0\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
root_before=$(probe 0,0,1024,768)

# --- Its own window: the desktop's picture under the spheres, read through the socket ----
start_saver /s
window=$(wait_window Ruvadidav 10000)
check "the saver shows its window" [ -n "$window" ]
check "the screen shows many colours (shaded spheres)" wait_colours 0,0,1024,768 50 10000
check "  over the desktop's picture" \
    equal "$(probe_field "$(probe 0,0,1024,768)" common)" "$(probe_field "$root_before" common)"
xdotool key a
wait_end "$SAVER_PID" 2000
check "a key ends it with code 0" equal "$EXIT_CODE" 0
check "  and it said nothing on stderr" [ ! -s "$SAVER_ERR" ]

# --- Cleared every sphere: the clear reaches the screen as a fill ------------------------
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\nClearAfter=1\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
start_saver /s
wait_window Ruvadidav 10000 >/dev/null
check "cleared after every sphere, the screen turns black" wait_common 0,0,1024,768 000000 10000
check "  all of it" equal "$(probe_field "$(probe 0,0,1024,768)" colours)" 1
check "  and it still runs" running "$SAVER_PID"
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "SIGTERM ends it with code 0" equal "$EXIT_CODE" 0

# --- Under a host, on the root window -------------------------------------------------
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
start_saver -root
check "with -root it draws on the root window" wait_colours 0,0,1024,768 50 10000
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 1000
check "SIGTERM ends it by that signal (128 + 15), as under a host" equal "$EXIT_CODE" 143
check "  and it said nothing on stderr" [ ! -s "$SAVER_ERR" ]

finish
