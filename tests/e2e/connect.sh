#!/usr/bin/env bash
# A start that cannot reach its display says why and ends with code 1: no server on the
# display named, a name that is no display.
#   tests/e2e/connect.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

# A display number that no server has: neither its socket nor its lock is there.
free=
for n in $(seq 200 400); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        free=$n
        break
    fi
done
check "a free display number is found" [ -n "$free" ]

err="$E2E_TMP/connect.err"
env -u WAYLAND_DISPLAY DISPLAY=":$free" "$RUVADIDAV" /s 2>"$err"
check "a display without a server ends the start with code 1" equal "$?" 1
check "  saying that no server runs there" contains "$err" "no X server runs on display :$free"

env -u WAYLAND_DISPLAY DISPLAY="nonsense" "$RUVADIDAV" /s 2>"$err"
check "a DISPLAY that names no display ends the start with code 1" equal "$?" 1
check "  saying so" contains "$err" "DISPLAY=nonsense names no display"

finish
