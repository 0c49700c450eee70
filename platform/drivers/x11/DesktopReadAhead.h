// The screen's shape and the desktop's picture, read on a thread of its own from the start
// of the program: at 3840x2160 the picture took as long as SDL's video start, and both
// stood before the saver's first timer period.
#pragma once

#include <future>

#include "drivers/Driver.h"
#include "drivers/x11/XScreenShape.h"
#include "drivers/x11/XShmPixelMemory.h"

namespace platform {

class DesktopReadAhead {
public:
    // Starts reading the screen's shape and the whole root window of the display that
    // DISPLAY names, once per process; nothing for a display on another machine (see the
    // .cpp).
    static void Begin();
    // Ready once the read has ended; not valid when none was begun. Xlib is called from one
    // thread at a time: two at once corrupted the heap now and then.
    static std::shared_future<void> Finished();
    // The screen's shape as the read found it, once it has ended; read now when none was
    // begun.
    static XScreenShape Shape();
    // The part rect of the root window, once: the picture read ahead when it is that part
    // (empty when it is not); read now when none was begun. Whoever maps a window over the
    // desktop does so only after this.
    static Pixels Take(const ScreenRect& rect);
    // The shared memory that the picture is read into, where the server can attach it: the
    // saver's window takes it over as its surface and is shown from it. The process keeps it.
    static XShmPixelMemory* Memory();
    // True for a DISPLAY on this machine: ":0", ":0.0", "unix:1", "/path/to/socket:0".
    static bool IsLocal(const char* display);
};

}  // namespace platform
