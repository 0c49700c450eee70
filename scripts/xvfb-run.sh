#!/usr/bin/env bash
# Runs a command on a private virtual X display and stops the display afterwards.
#   scripts/xvfb-run.sh [--xinerama] COMMAND [ARGS...]
# RUVA_XVFB_SCREEN sets the screen (default 1280x1024x24); --xinerama joins two 800x600
# screens into one display.
set -u
xvfb_args=(-screen 0 "${RUVA_XVFB_SCREEN:-1280x1024x24}")
if [ "${1:-}" = "--xinerama" ]; then
  xvfb_args=(+xinerama -screen 0 800x600x24 -screen 1 800x600x24)
  shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--xinerama] COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed (scripts/setup.sh installs it)" >&2; exit 2; }

# The first display number that no server holds.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -nolisten tcp "${xvfb_args[@]}" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "$0: Xvfb did not start on :$n" >&2; exit 2; }
  sleep 0.1
done
DISPLAY=":$n" "$@"
