#!/usr/bin/env bash
# The saver on two heads side by side that only Xinerama lists (Xephyr reports them to RandR
# as one output): it covers and draws on both, and its unlock dialog and wrong-password box
# lie whole on the head that holds the pointer, never across the join.
#   tests/e2e/heads.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

command -v Xephyr >/dev/null || { echo "Xephyr is missing (scripts/setup.sh installs it)" >&2; exit 2; }

XEPHYR_PID=
# start_xephyr ARGS...: a nested server on the private one, on a display number it picks
# itself (-displayfd) and says once it takes clients; sets DISPLAY to it.
start_xephyr() {
    local ready="$E2E_TMP/xephyr-ready" number
    mkfifo "$ready"
    Xephyr -displayfd 3 -nolisten tcp -noreset "$@" 3>"$ready" >"$E2E_TMP/xephyr.log" 2>&1 &
    XEPHYR_PID=$!
    E2E_PIDS+=("$XEPHYR_PID")
    read -r -t 20 number <"$ready"
    [[ $number =~ ^[0-9]+$ ]] || { echo "Xephyr did not start:" >&2; cat "$E2E_TMP/xephyr.log" >&2; exit 2; }
    export DISPLAY=":$number"
}

# Whole on one head: "LEFT RIGHT" of the head, and the "found N box L,T,R,B" of a probe.
within_head() {
    local box
    box=$(echo "$3" | awk '{ for (i = 1; i < NF; ++i) if ($i == "box") print $(i + 1) }')
    [ -n "$box" ] || { echo "      nothing found: $3" >&2; return 1; }
    IFS=, read -r l _ r _ <<<"$box"
    [ "$l" -ge "$1" ] && [ "$r" -le "$2" ] || { echo "      $box is not within x $1 to $2" >&2; return 1; }
}

# wait_found COLOUR MILLISECONDS [BOX]: the probe line of the whole display once COLOUR shows
# on it (in another box than BOX, when given).
wait_found() {
    local waited=0 line
    while [ "$waited" -lt "$2" ]; do
        line=$(timeout 10 "$PROBE" --probe 0,0,1600,600 --find "$1" 2>/dev/null)
        if [ "$(probe_field "$line" found)" -gt 0 ] 2>/dev/null && [ "$(probe_field "$line" box)" != "${3:-}" ]; then
            echo "$line"
            return 0
        fi
        sleep 0.1
        waited=$((waited + 100))
    done
    echo "$line"
    return 1
}

start_xserver --screen 1700x700x24
start_xephyr +xinerama -screen 800x600 -screen 800x600
heads=$(xdpyinfo -ext XINERAMA 2>/dev/null | grep -c 'head #')
check "Xephyr has two Xinerama heads" equal "$heads" 2

# --- Both heads covered -------------------------------------------------------------------
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
start_saver /s
window=$(wait_window Ruvadidav 10000)
check "the saver window covers both heads" equal "$(geometry "$window")" 1600x600+0+0
check "  and draws on the first" wait_colours 0,0,800,600 50 10000
check "  and on the second" wait_colours 800,0,800,600 50 10000
xdotool key a
wait_end "$SAVER_PID" 3000
check "  and a key ends it with code 0" equal "$EXIT_CODE" 0

# --- The unlock dialogs on the pointer's head -----------------------------------------------
# Any stored password will do: the one typed is wrong. The dialogs are found by the navy of
# the active caption, which a sphere never has (where its blue is 128, its red and green are
# never both 0).
printf '[ScreenSaver.Ruvadidav]\nSpeed=400\nPWProtected=1\nScreenClearAtStart=1\n[ScreenSaver]\nPassword=ABC\n' \
    >"$RUVADIDAV_WINDOWS_DIR/control.ini"
for head in "0 800" "800 1600"; do
    read -r left right <<<"$head"
    xdotool mousemove $((left + 300)) 300
    start_saver /s
    wait_window Ruvadidav 10000 >/dev/null
    check "with the pointer at x $((left + 300)), the saver draws" wait_colours 0,0,1600,600 3 10000
    xdotool key a
    found=$(wait_found 000080 10000)
    check "  the unlock dialog lies whole on the head from $left to $right" within_head "$left" "$right" "$found"
    xdotool type wrong
    xdotool key Return
    # The box is active now, the unlock dialog's caption no longer navy.
    found=$(wait_found 000080 10000 "$(probe_field "$found" box)")
    check "  and so does the wrong-password box" within_head "$left" "$right" "$found"
    check "  and the saver keeps running" running "$SAVER_PID"
    kill -TERM "$SAVER_PID"
    wait_end "$SAVER_PID" 3000
done

kill "$XEPHYR_PID" 2>/dev/null
wait "$XEPHYR_PID" 2>/dev/null
finish
