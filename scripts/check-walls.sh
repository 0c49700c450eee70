#!/usr/bin/env bash
# Fails when an include crosses one of the design's walls. The build keeps most of them
# already (the saver sees only the platform's interface, the platform none of the saver's
# folders); this also catches what the build cannot: the interface's own internal headers,
# a relative path out of a folder, the drawing layer reaching up, and SDL or Xlib outside
# their drivers.
#   scripts/check-walls.sh [SOURCE-FOLDER]
set -u
cd "${1:-.}" || exit 2
bad=0
saver_dirs="framework password saver controls resources"
# Both spellings of an include, "..." and <...>.
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
found() { grep -rnE --include='*.cpp' --include='*.h' --include='*.rc' "$@" 2>/dev/null; }

# The saver may include its own headers, the standard library and winapi.h, nothing else of the platform.
if found "$include"'[^">]*(platform/|drivers/|kernel/|user/|gdi/|mmsystem/|testing/|help/|task\.h|module_image\.h)' $saver_dirs; then
    echo "saver code includes platform internals"; bad=1
fi
if found "$include"'[^">]*winconst\.h' $saver_dirs | grep -v '^resources/[^:]*\.rc:'; then
    echo "saver code includes winconst.h (only the resource script may)"; bad=1
fi
if found "$include"'(SDL|X11)' $saver_dirs; then echo "saver code includes SDL or X11"; bad=1; fi
if found "$include"'([^">]*/)?((framework|password|saver|controls|resources)/|(Frame|Password|Saver|SpinControl|ids)\.h[">])' platform; then
    echo "platform code includes saver headers"; bad=1
fi
# Inside the platform, kernel/ is the bottom layer: of the others it sees only the driver
# interface. The task's services stand above every layer, so no layer includes them.
if found "$include"'([^">]*/)?(user|gdi|mmsystem|task|testing|drivers)/' platform/kernel |
    grep -vE ':[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?drivers/Driver\.h[">]'; then
    echo "platform/kernel includes a layer above it"; bad=1
fi
if found "$include"'([^">]*/)?(task|testing)/' platform/kernel platform/user platform/gdi platform/mmsystem \
    platform/drivers; then
    echo "a platform layer includes the task's services or the test harness"; bad=1
fi
# The drawing layer knows surfaces, origins and clips: nothing of windows, nothing of drivers.
if found "$include"'([^">]*/)?(user|drivers)/' platform/gdi; then
    echo "the drawing layer includes the window layer or a driver"; bad=1
fi
# Each display technology stays in its driver's folder. SDL: only platform/drivers/sdl/.
# Xlib: only platform/drivers/x11/; the SDL driver reaches X11 through that driver's
# headers alone (SDL hands its X window to the X11 presenter), except its check tool,
# which plays a screen-saver host with a plain X window, and the end-to-end tests' input
# flood (tests/e2e/tools), which speaks XTest. Every other source folder is searched.
others=$(ls -d */ | grep -vxE 'build.*/' | tr -d /)
if found "$include"'SDL' $others | grep -v '^platform/drivers/sdl/'; then
    echo "SDL included outside the SDL driver"; bad=1
fi
if found "$include"'X11/' $others | grep -vE '^(platform/drivers/(x11/|sdl/tools/)|tests/e2e/tools/)'; then
    echo "Xlib included outside the X11 driver"; bad=1
fi
# The platform's core knows the driver interface, not the drivers behind it.
if found "$include"'[^">]*drivers/(x11|sdl)/' platform | grep -vE '^platform/drivers/(x11|sdl)/'; then
    echo "the platform's core includes a display driver"; bad=1
fi
if found "$include"'[^">]*drivers/sdl/' platform/drivers/x11; then
    echo "the X11 driver includes the SDL driver"; bad=1
fi
[ $bad = 0 ] && echo "walls hold"
exit $bad
