#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the two programs, the xscreensaver
# description, the settings entry with its icon and the manual, each where a desktop
# looks for it.
#   tests/e2e/install.sh BUILD-FOLDER
set -u
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 2; }
prefix=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
passed=0 failed=0
equal() { [ "$1" = "$2" ] || { echo "      got \"$1\", expected \"$2\""; return 1; }; }
check() {
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); echo "ok    $name"; else failed=$((failed + 1)); echo "FAIL  $name"; fi
}

check "cmake --install succeeds" bash -c "cmake --install '$build' --prefix '$prefix' >'$prefix.log' 2>&1"
check "ruvadidav is in bin" test -x "$prefix/bin/ruvadidav"
check "ruvadidav-preview is in bin" test -x "$prefix/bin/ruvadidav-preview"
xml="$prefix/share/xscreensaver/config/ruvadidav.xml"
check "the xscreensaver description is in share/xscreensaver/config" test -f "$xml"
check "  and is well-formed XML" xmllint --noout "$xml"
check "  and names the saver" grep -q '<screensaver name="ruvadidav" _label="Ruvadidav">' "$xml"
check "  and runs it on the host's window" grep -q '<command arg="--root"/>' "$xml"
for option in '--speed %' '--max-size %' '--min-size %' '--clear-after %'; do
    check "  and offers $option" grep -q "arg=\"$option\"" "$xml"
done
check "  and a boolean for clearing at start" grep -q 'arg-set="--clear-at-start"' "$xml"
# Each option's bounds are those the saver accepts: one past them is refused, the bound runs.
for bound in 'speed 0 999' 'maxsize 5 200' 'minsize 5 200' 'clearafter 0 9999'; do
    read -r id low high <<<"$bound"
    check "  and bounds $id to $low..$high" grep -q "id=\"$id\".*low=\"$low\" high=\"$high\"" \
        <(tr -s ' \n' ' ' <"$xml" | sed 's|/>|/>\n|g')
done
desktop="$prefix/share/applications/ruvadidav-settings.desktop"
check "the settings entry is in share/applications" test -f "$desktop"
check "  and is called Ruvadidav Settings" grep -qx 'Name=Ruvadidav Settings' "$desktop"
check "  and runs ruvadidav /c" grep -qx 'Exec=ruvadidav /c' "$desktop"
check "  and names its icon" grep -qx 'Icon=ruvadidav' "$desktop"
icon="$prefix/share/icons/hicolor/32x32/apps/ruvadidav.png"
check "the icon is in the hicolor theme" test -f "$icon"
check "  and is a 32x32 PNG" equal "$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')" 494844520000002000000020
check "  and holds the dark blue of the saver's icon" bash -c "od -An -v -tx1 '$icon' | grep -c '00 00 80' | grep -qv '^0\$'"
man="$prefix/share/man/man6/ruvadidav.6"
check "the manual ruvadidav(6) is in share/man/man6" test -f "$man"
check "  and man reads it without a warning" bash -c "! man --warnings -l '$man' 2>&1 >/dev/null | grep -q ."
for topic in '--root' '--window-id' 'XSCREENSAVER_WINDOW' 'control.ini' 'EXIT STATUS' 'SIGTERM'; do
    check "  and tells of $topic" bash -c "MANWIDTH=200 man -l '$man' 2>/dev/null | grep -q -- '$topic'"
done
# The installed program runs where it was put: headless, it starts and ends at once.
check "the installed ruvadidav runs" env -u DISPLAY RUVADIDAV_DRIVER=headless \
    RUVADIDAV_WINDOWS_DIR="$prefix" timeout 10 "$prefix/bin/ruvadidav" /s
rm -f "$prefix.log"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
