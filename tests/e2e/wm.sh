#!/usr/bin/env bash
# The saver under a real window manager (openbox): the window manager's close request is
# one more way to ask the saver to end (with protection on, the unlock dialog comes and the
# saver keeps running); a program that takes the focus away does not keep the keys, which
# then end the saver; a key that a US keyboard lacks, the mouse wheel and a side button end
# it too; and closing the settings' desktop window ends configuration mode cleanly.
#   tests/e2e/wm.sh BUILD-FOLDER
source "$(dirname "$0")/lib/harness.bash"

for tool in openbox wmctrl xmessage; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

start_xserver --screen 1024x768x24
ini="$RUVADIDAV_WINDOWS_DIR/control.ini"
unprotected='[ScreenSaver.Ruvadidav]\nSpeed=55\n'
# No password stored: the empty one opens the unlock dialog.
printf '[ScreenSaver.Ruvadidav]\nSpeed=55\nPWProtected=1\n' >"$ini"

# The window manager, with a home of its own so that nothing of the user's is read.
HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" openbox >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
wait_wm() {
    local i
    for i in $(seq 200); do
        timeout 5 wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}
check "openbox manages the display" wait_wm

# The unlock dialog's grey face, left of the password field, on this screen.
dialog_face=344,396,40,30

# wait_focus ID MILLISECONDS: waits until that window has the keyboard focus.
wait_focus() {
    local waited=0
    while [ "$waited" -lt "$2" ]; do
        [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
        waited=$((waited + 50))
    done
    return 1
}

# --- The window manager's close request, with protection on --------------------------
start_saver /s
window=$(wait_window Ruvadidav 10000)
check "the saver shows its window" [ -n "$window" ]
check "the saver draws" wait_colours 0,0,1024,768 50 10000
# wmctrl asks the window manager, which sends the window WM_DELETE_WINDOW, as its close
# button or its Alt+F4 would.
timeout 5 wmctrl -i -c "$window"
check "the close request brings the unlock dialog" wait_common "$dialog_face" c0c0c0 5000
settle 0,0,1024,300
check "  and the saver keeps running" running "$SAVER_PID"
timeout 5 wmctrl -i -c "$window"
settle 0,0,1024,300
check "a second close request leaves the dialog up" wait_common "$dialog_face" c0c0c0 1000
check "  and the saver running" running "$SAVER_PID"
xdotool key Return
wait_end "$SAVER_PID" 3000
check "the right (empty) password then ends it with code 0" equal "$EXIT_CODE" 0

# --- Focus taken by another program -----------------------------------------------------
printf "$unprotected" >"$ini"
start_saver /s
window=$(wait_window Ruvadidav 10000)
check "the saver draws again" wait_colours 0,0,1024,768 50 10000
xmessage -title Other "another program" 2>/dev/null &
E2E_PIDS+=($!)
other=$(wait_window Other 10000)
check "another program shows a window" [ -n "$other" ]
# No --sync: the saver takes the focus back, so the focus may never stay there.
timeout 5 xdotool windowfocus "$other"
check "the saver takes the focus back" wait_focus "$window" 3000
settle 0,0,1024,768
check "  and keeps running, the cursor not having moved" running "$SAVER_PID"
xdotool key b
wait_end "$SAVER_PID" 3000
check "a key after the focus was taken ends it with code 0" equal "$EXIT_CODE" 0

# --- Keys a US keyboard lacks, the wheel and the side buttons -------------------------
# Keys outside a US table: xdotool types one that the keymap lacks (ä, ß) on a key it maps
# for a moment; the logo, menu and media keys are in the keymap.
for input in "key adiaeresis" "key ssharp" "key Super_L" "key Menu" "key XF86AudioPlay" "click 4" "click 5" \
    "click 8"; do
    start_saver /s
    # Without a desktop picture to paint the root, the last saver's spheres stay on the
    # screen: wait for this saver's window and its keyboard, not for colours.
    window=$(wait_window Ruvadidav 10000)
    wait_focus "$window" 5000
    xdotool $input
    wait_end "$SAVER_PID" 3000
    check "xdotool $input ends it with code 0" equal "$EXIT_CODE" 0
    # One that input did not end would keep the next from starting.
    running "$SAVER_PID" && kill -TERM "$SAVER_PID" && wait_end "$SAVER_PID" 3000
done

# --- The settings' desktop window: closing it ends configuration mode -----------------
start_saver /c
window=$(wait_window Ruvadidav 10000)
check "configuration mode shows its desktop window" [ -n "$window" ]
check "  with the settings dialog on it" wait_colours 0,0,1024,768 4 10000
timeout 5 wmctrl -i -c "$window"
wait_end "$SAVER_PID" 3000
check "the close request ends configuration mode with code 1" equal "$EXIT_CODE" 1
check "  and leaves the settings as they were" equal "$(cat "$ini")" "$(printf "$unprotected")"

finish
