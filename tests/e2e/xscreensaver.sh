#!/usr/bin/env bash
# The saver inside the real xscreensaver (Debian's), started as its settings program writes
# it ("ruvadidav --root"), on one screen and on two Xinerama heads of a nested Xephyr.
#   tests/e2e/xscreensaver.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

for tool in xscreensaver xscreensaver-command Xephyr; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

# xscreensaver launches no hack as root: the host and its hacks then run as "nobody", in a
# home of their own, with a copy of the program that user can reach wherever the build is.
host_home="$E2E_TMP/host-home"
mkdir -p "$host_home/bin" "$host_home/windows" "$host_home/runtime"
cp "$RUVADIDAV" "$host_home/bin/ruvadidav"
chmod 700 "$host_home/runtime"
as_host() {
    local env=(env HOME="$host_home" PATH="$host_home/bin:$PATH" RUVADIDAV_WINDOWS_DIR="$host_home/windows"
               XDG_RUNTIME_DIR="$host_home/runtime" DISPLAY="$DISPLAY")
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "${env[@]}" "$@"
    else
        "${env[@]}" "$@"
    fi
}
# Sphere sizes that fill the screen fast, and never a clear.
printf '[ScreenSaver.Ruvadidav]\r\nMaxSize=150\r\nMinSize=150\r\nClearAfter=0\r\n; kept as it is\r\n' \
    >"$host_home/windows/control.ini"
cp "$host_home/windows/control.ini" "$E2E_TMP/control.ini.before"
# The programs: line as xscreensaver-settings writes it: the first from the description's
# <command arg="--root"/>, the second with its options set (smallest spheres, -fps ticked).
cat >"$host_home/.xscreensaver" <<'EOF'
mode:		one
selected:	0
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
timeout:	1:00:00
programs:								      \
		  "Ruvadidav"  ruvadidav --root				    \n\
		  "Ruvadidav"  ruvadidav --root --max-size 5 --min-size 5 --fps  \n\
		  "Ruvadidav"  ruvadidav --root --speed 999			    \n\

EOF
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$host_home" && chmod 755 "$E2E_TMP"

# start_host LOG: xscreensaver on $DISPLAY, logging to LOG; waits until it answers.
start_host() {
    as_host xscreensaver --no-splash --verbose --log "$1" >/dev/null 2>&1 &
    HOST_PID=$!
    E2E_PIDS+=("$HOST_PID")
    local i
    for i in $(seq 200); do
        as_host xscreensaver-command --time >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}
stop_host() {
    as_host xscreensaver-command --exit >/dev/null 2>&1
    wait_end "$HOST_PID" 5000 || kill -9 "$HOST_PID" 2>/dev/null
}
# The pids of the host's running savers.
savers() { pgrep -u "$(stat -c %u "$host_home")" -x ruvadidav; }
wait_savers_gone() {
    local i
    for i in $(seq 100); do
        [ -z "$(savers)" ] && return 0
        sleep 0.05
    done
    return 1
}
# no_crash LOG: xscreensaver reported no saver that crashed or ended abnormally.
no_crash() {
    [ -s "$1" ] && ! grep -iE 'crash|abnormal|exited unexpectedly.*ruvadidav|ruvadidav.*(status|signal)' "$1" >&2
}

# --- One screen -------------------------------------------------------------------------
start_xserver --screen 1024x768x24
log="$host_home/xscreensaver.log"
check "xscreensaver starts" start_host "$log"
as_host xscreensaver-command --activate >/dev/null 2>&1
check "activated, spheres are drawn on xscreensaver's window" wait_colours 0,0,1024,768 30 10000
pid=$(savers | head -1)
check "  by \"ruvadidav --root\" with \$XSCREENSAVER_WINDOW set" \
    bash -c "tr '\\0' '\\n' </proc/$pid/environ | grep -q '^XSCREENSAVER_WINDOW=0x'"
window=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
check "  which covers the screen" equal "$(geometry "$window")" 1024x768+0+0
wait_colours 0,0,1024,768 60 10000
check "  as large as control.ini says" bash -c "[ $(probe_field "$(probe 0,0,1024,768)" share) -lt 90 ]"
as_host xscreensaver-command --deactivate >/dev/null 2>&1
check "deactivated, the saver ends" wait_savers_gone
check "  and xscreensaver logs no crash" no_crash "$log"

# The settings' options on the command line: the smallest spheres, for that run only.
as_host xscreensaver-command --select 2 >/dev/null 2>&1
check "with the settings' options it draws" wait_colours 0,0,1024,768 60 10000
check "  spheres as small as the options say" bash -c "[ $(probe_field "$(probe 0,0,1024,768)" share) -ge 95 ]"
as_host xscreensaver-command --deactivate >/dev/null 2>&1
check "  then ends" wait_savers_gone
check "  and xscreensaver logs no crash" no_crash "$log"
check "control.ini stays byte for byte" cmp -s "$host_home/windows/control.ini" "$E2E_TMP/control.ini.before"
check "  and no other file is made beside it" equal "$(ls -A "$host_home/windows")" control.ini
stop_host

# --- Two Xinerama heads of a nested Xephyr -------------------------------------------------
mkfifo "$E2E_TMP/xephyr.ready"
Xephyr -displayfd 3 -nolisten tcp -noreset +xinerama -screen 800x600 -screen 800x600 \
    3>"$E2E_TMP/xephyr.ready" >"$E2E_TMP/xephyr.log" 2>&1 &
xephyr=$!
E2E_PIDS+=("$xephyr")
read -r -t 20 number <"$E2E_TMP/xephyr.ready"
check "Xephyr starts with two heads" [ -n "${number:-}" ]
export DISPLAY=":$number"
log2="$host_home/xscreensaver-heads.log"
check "xscreensaver starts on it" start_host "$log2"
# One sphere a second: both heads are caught with their first sphere, frozen together.
as_host xscreensaver-command --select 3 >/dev/null 2>&1
check "the first head draws" wait_colours 0,0,800,600 5 10000
check "the second head draws" wait_colours 800,0,800,600 5 10000
pids=$(savers)
check "  one saver for each" equal "$(echo "$pids" | wc -l)" 2
kill -STOP $pids
timeout 10 "$PROBE" --probe 0,0,800,600 --save "$E2E_TMP/head1.png" >/dev/null 2>&1
timeout 10 "$PROBE" --probe 800,0,800,600 --save "$E2E_TMP/head2.png" >/dev/null 2>&1
kill -CONT $pids
# Started in the same second, each seeds with its own window: the pictures differ.
check "  with pictures of their own" bash -c "[ -s '$E2E_TMP/head1.png' ] && ! cmp -s '$E2E_TMP/head1.png' '$E2E_TMP/head2.png'"
as_host xscreensaver-command --deactivate >/dev/null 2>&1
check "deactivated, both end" wait_savers_gone
check "  and xscreensaver logs no crash" no_crash "$log2"
stop_host
kill "$xephyr"
wait "$xephyr" 2>/dev/null

finish
