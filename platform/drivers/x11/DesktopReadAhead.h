// The desktop's picture, read on a thread of its own while the rest of the start-up goes
// on: at 3840x2160 the read takes as long as SDL's video start, and both stood before the
// saver's first timer period.
#pragma once

#include "drivers/Driver.h"

namespace platform {

class DesktopReadAhead {
public:
    // Starts reading the whole root window of the display that DISPLAY names, once per
    // process; nothing for a display on another machine (see the .cpp).
    static void Begin();
    // The part rect of the root window: the picture read ahead when it is that part, else
    // one read now. Whoever maps a window over the desktop does so only after this.
    static Pixels Take(const ScreenRect& rect);
    // True for a DISPLAY on this machine: ":0", ":0.0", "unix:1", "/path/to/socket:0".
    static bool IsLocal(const char* display);
};

}  // namespace platform
