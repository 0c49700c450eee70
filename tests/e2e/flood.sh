#!/usr/bin/env bash
# The saver under a flood of input and early signals: a flood of 100,000 keys and moves
# ends an unprotected saver within a second of the flood's end; SIGTERM ends a protected
# one within 100 ms in the middle of a flood; the right password typed after a flood is
# taken, with the memory bounded; and SIGTERM in the first moments of a start ends it the
# clean way. The bounds checked are generous (a loaded machine); the figures are printed.
#   tests/e2e/flood.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

FLOOD="$E2E_BUILD/ruvadidav-xflood"
[ -x "$FLOOD" ] || { echo "$FLOOD is not built (libxtst-dev missing?)" >&2; exit 2; }
start_xserver --screen 1280x1024x24
ini="$RUVADIDAV_WINDOWS_DIR/control.ini"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
below() { [ "$1" -lt "$2" ] 2>/dev/null || { echo "      expected below $2, got \"$1\"" >&2; return 1; }; }

# --- A flood ends an unprotected saver ------------------------------------------------
start_saver /s
check "the saver shows its window" [ -n "$(wait_window Ruvadidav 10000)" ]
"$FLOOD" 100000 >/dev/null
flood_end=$(now_ms)
wait_end "$SAVER_PID" 5000
echo "      100,000 keys and moves: the saver ended $(($(now_ms) - flood_end)) ms after the flood"
check "a flood of keys and moves ends it with code 0" equal "$EXIT_CODE" 0
check "  within a second of the flood's end (3 s allowed)" below "$(($(now_ms) - flood_end))" 3000

# --- With protection on: SIGTERM during a flood, the password after one ----------------
# "password", in its stored form.
printf '[ScreenSaver.Ruvadidav]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=PAYXSORC\r\n' >"$ini"
start_saver /s
wait_window Ruvadidav 10000 >/dev/null
# Shift types nothing, so the unlock dialog's field stays empty for the password below.
"$FLOOD" --key Shift_L 100000 >/dev/null &
flood_pid=$!
E2E_PIDS+=("$flood_pid")
sleep 0.3
check "a protected saver stands the flood's start" running "$SAVER_PID"
sent=$(now_ms)
kill -TERM "$SAVER_PID"
wait_end "$SAVER_PID" 5000
echo "      SIGTERM in a flood: the saver ended $(($(now_ms) - sent)) ms after it"
check "SIGTERM in a flood ends it with code 0" equal "$EXIT_CODE" 0
check "  within 100 ms (1 s allowed)" below "$(($(now_ms) - sent))" 1000
wait "$flood_pid"

start_saver /s
wait_window Ruvadidav 10000 >/dev/null
before=$(rss_kb "$SAVER_PID")
"$FLOOD" --key Shift_L 100000 >/dev/null
after=$(rss_kb "$SAVER_PID")
echo "      memory before a flood of 100,000 keys and moves ${before} kB, after ${after} kB"
check "a protected saver outlives a flood" running "$SAVER_PID"
check "  whose memory grows by less than 100 MB" below "$((after - before))" 100000
typed=$(now_ms)
xdotool type --delay 30 password
xdotool key Return
wait_end "$SAVER_PID" 10000
echo "      the password after the flood ended the saver $(($(now_ms) - typed)) ms after typing began"
check "the right password typed after the flood ends it with code 0" equal "$EXIT_CODE" 0
rm -f "$ini"

# --- SIGTERM in the first moments of a start ------------------------------------------
# Each run is signalled a few milliseconds after the loader has mapped its libraries, while
# it sets up the display (which takes some tens of milliseconds): its handlers must be in.
codes=
for delay in 0.02 0.03 0.04 0.05; do
    start_saver /s
    for i in $(seq 1000); do grep -q libSDL2 "/proc/$SAVER_PID/maps" 2>/dev/null && break; sleep 0.002; done
    sleep "$delay"
    kill -TERM "$SAVER_PID"
    wait_end "$SAVER_PID" 5000
    codes+="$EXIT_CODE "
done
check "SIGTERM early in a start ends each run cleanly" equal "$codes" "0 0 0 0 "

finish
