// A wait on the X connection itself, for the saver's ticks. SDL's wait first pumps its
// events, reading the connection several times and taking its locks, which costs more than
// the rest of a tick; with nothing queued, one poll of the connection does the same.
#pragma once

#include <X11/Xlib.h>

namespace platform {

class XIdleWait {
public:
    // Sleeps until display's connection or fd (-1: none) has something to read, or timeoutMs
    // passed; true when the time passed and nothing came. False at once when Xlib has events
    // queued already, and when a signal ended the sleep: then ask SDL. A timeout of 0 only
    // looks, and sends nothing.
    static bool Idle(Display* display, int fd, int timeoutMs);
};

}  // namespace platform
