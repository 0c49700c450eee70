// The picture on the display before our window covers it, read back from the X server.
#pragma once

#include <X11/Xlib.h>

#include "drivers/Driver.h"
#include "drivers/x11/XShmPixelMemory.h"

namespace platform {

class DesktopCapture {
public:
    // The part rect of window, in the window's coordinates; empty when the server refuses
    // (a window not mapped, a visual that is not TrueColor). With memory, the picture is
    // read into memory's shared segment on display, when the server can attach it.
    static Pixels Read(Display* display, Window window, const ScreenRect& rect, XShmPixelMemory* memory = nullptr);
    // The part rect of the root window, on a connection of its own; empty when there is no
    // X display (Wayland without X, for instance). memory is attached to no connection
    // afterwards.
    static Pixels ReadRoot(const ScreenRect& rect, XShmPixelMemory* memory = nullptr);
};

}  // namespace platform
