// What an X server says of its screen's shape besides RandR, which SDL asks: the root
// window's area and the heads that Xinerama lists (Xephyr with two heads, for one, reports
// a single RandR output and the second head through Xinerama alone); and where the pointer
// is, for a start that does not wait for SDL.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "drivers/Driver.h"

namespace platform {

struct XScreenShape {
    ScreenRect root;                 // empty when there is no X display
    std::vector<ScreenRect> heads;   // empty when Xinerama is not active
    int pointerX = 0, pointerY = 0;  // where the pointer is, on the root window

    // On a connection of its own; or on display, which stays open.
    static XScreenShape Read();
    static XScreenShape Read(Display* display);
};

}  // namespace platform
