#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the two programs, the xscreensaver
# description and the settings entry, each where a desktop looks for it.
#   tests/e2e/install.sh BUILD-FOLDER
set -u
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 2; }
prefix=$(mktemp -d "${TMPDIR:-/tmp}/ruvadidav-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
passed=0 failed=0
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
check "  and runs it on the host's window" grep -q '<command arg="-root"/>' "$xml"
desktop="$prefix/share/applications/ruvadidav-settings.desktop"
check "the settings entry is in share/applications" test -f "$desktop"
check "  and is called Ruvadidav Settings" grep -qx 'Name=Ruvadidav Settings' "$desktop"
check "  and runs ruvadidav /c" grep -qx 'Exec=ruvadidav /c' "$desktop"
# The installed program runs where it was put: headless, it starts and ends at once.
check "the installed ruvadidav runs" env -u DISPLAY RUVADIDAV_DRIVER=headless \
    RUVADIDAV_WINDOWS_DIR="$prefix" timeout 10 "$prefix/bin/ruvadidav" /s
rm -f "$prefix.log"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
