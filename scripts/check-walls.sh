#!/usr/bin/env bash
# Fails when an include crosses one of the design's walls.
set -u
cd "${1:-.}"
bad=0
saver_dirs="framework password saver controls"
# The saver may include its own headers, the standard library and winapi.h, nothing else of the platform.
if grep -rnE '#include *"[^"]*(platform/|drivers/|kernel/|user/|gdi/|testing/|task\.h|winconst\.h|module_image\.h)' $saver_dirs 2>/dev/null; then
  echo "saver code includes platform internals"; bad=1
fi
if grep -rnE '#include *[<"](SDL|X11)' $saver_dirs 2>/dev/null; then echo "saver code includes SDL or X11"; bad=1; fi
if grep -rnE '#include *"[^"]*(framework|password|saver|controls)/' platform 2>/dev/null; then
  echo "platform code includes saver headers"; bad=1
fi
if grep -rnE '#include *[<"]SDL' --include='*.cpp' --include='*.h' . 2>/dev/null | grep -v '^\./platform/drivers/sdl/' | grep -v '^\./build'; then
  echo "SDL included outside the SDL driver"; bad=1
fi
[ $bad = 0 ] && echo "walls hold"
exit $bad
