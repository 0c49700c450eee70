#!/usr/bin/env bash
# ruvadidav-preview works on a copy of the user's Windows directory: what a scripted user
# changes (the settings, the password) never reaches the user's files, and the copy goes at
# the end. With --windows-dir the run uses, and writes, the folder it is given.
#   tests/app/preview_settings.sh PREVIEW-PROGRAM
set -u
preview=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-preview-test.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); echo "ok    $name"; else failed=$((failed + 1)); echo "FAIL  $name"; fi
}
empty() { [ -z "$(ls -A "$1")" ]; }

# The user's folder, and a temporary folder of the test's own that each run must leave empty.
export RUVADIDAV_WINDOWS_DIR="$work/user"
export TMPDIR="$work/tmp"
mkdir -p "$RUVADIDAV_WINDOWS_DIR" "$TMPDIR"
printf '[ScreenSaver.Ruvadidav]\r\nSpeed=55\r\nPWProtected=1\r\n' >"$RUVADIDAV_WINDOWS_DIR/control.ini"
printf '[sounds]\r\n' >"$RUVADIDAV_WINDOWS_DIR/win.ini"
cp -p "$RUVADIDAV_WINDOWS_DIR/control.ini" "$work/control.ini.before"
cp -p "$RUVADIDAV_WINDOWS_DIR/win.ini" "$work/win.ini.before"
unchanged() {
    cmp -s "$RUVADIDAV_WINDOWS_DIR/control.ini" "$work/control.ini.before" &&
        cmp -s "$RUVADIDAV_WINDOWS_DIR/win.ini" "$work/win.ini.before" &&
        [ "$(ls -A "$RUVADIDAV_WINDOWS_DIR")" = "$(printf 'control.ini\nwin.ini')" ]
}
# The settings dialog gets the focus in the Speed field, its text selected: typing replaces it.
speed_ok=(--ms 3000 --type 1000:77 --key 1500:Return /c)
# Four tabs from Speed reach Set Password; the new password twice, then OK.
set_password=(--ms 3000 --key 1000:Tab --key 1100:Tab --key 1200:Tab --key 1300:Tab --key 1400:Space
              --type 2000:sesame --key 2100:Tab --type 2200:sesame --key 2500:Return /c)

"$preview" "${speed_ok[@]}" --out "$work/ok.png"
check "a scripted OK with a changed Speed runs and writes its picture" [ $? = 0 -a -s "$work/ok.png" ]
check "  and leaves the user's files as they were, byte for byte" unchanged
check "  and no temporary folder behind" empty "$TMPDIR"

"$preview" "${set_password[@]}" --out "$work/password.png"
check "a scripted Set Password runs" [ $? = 0 ]
check "  and leaves the user's password as it was" unchanged
check "  and no temporary folder behind" empty "$TMPDIR"

# The copy holds the user's settings: the dialog shows the same as on the user's own folder,
# and not what it shows without them.
"$preview" --size 640x480 --ms 1000 --out "$work/copy.png" /c
mkdir "$work/given" "$work/none"
cp -p "$work/control.ini.before" "$work/given/control.ini"
"$preview" --size 640x480 --ms 1000 --windows-dir "$work/given" --out "$work/given.png" /c
"$preview" --size 640x480 --ms 1000 --windows-dir "$work/none" --out "$work/none.png" /c
check "the copy carries the user's settings into the run" cmp -s "$work/copy.png" "$work/given.png"
check "  which show in the picture" test -n "$(cmp "$work/copy.png" "$work/none.png" 2>&1)"

"$preview" "${speed_ok[@]}" --windows-dir "$work/given" --out "$work/given.png"
check "with --windows-dir a scripted OK writes that folder's control.ini" grep -q '^Speed=77' "$work/given/control.ini"
"$preview" "${set_password[@]}" --windows-dir "$work/given" --out "$work/given.png"
check "  and a scripted Set Password its password" grep -q '^Password=' "$work/given/control.ini"
check "  and neither touches the user's folder" unchanged
check "  and no temporary folder is left behind" empty "$TMPDIR"

printf 'not a folder\n' >"$work/file"
message=$(RUVADIDAV_WINDOWS_DIR="$work/file" "$preview" --ms 10 --out "$work/bad.png" 2>&1)
check "a Windows directory that is no folder is refused with code 2" [ $? = 2 ]
check "  saying why" grep -q 'is not a folder' <<<"$message"
check "  and no temporary folder behind" empty "$TMPDIR"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
