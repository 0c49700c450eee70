// The picture on the display before our window covers it, read back from the X server.
#pragma once

#include <X11/Xlib.h>

#include "drivers/Driver.h"

namespace platform {

class DesktopCapture {
public:
    // The part rect of window, in the window's coordinates; empty when the server refuses
    // (a window not mapped, a visual that is not TrueColor).
    static Pixels Read(Display* display, Window window, const ScreenRect& rect);
    // The part rect of the root window, on a connection of its own; empty when there is no
    // X display (Wayland without X, for instance).
    static Pixels ReadRoot(const ScreenRect& rect);
};

}  // namespace platform
