#!/usr/bin/env bash
# Builds Ruvadidav and starts the screen saver. Arguments are passed on (default /s).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
[ $# -eq 0 ] && set -- /s
exec build/ruvadidav "$@"
