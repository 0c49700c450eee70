// Keeps a flood of input from piling up in Xlib's queue. SDL reads everything the server has
// sent before it returns, and for every key release it scans all of Xlib's queue for a key
// press that would make the release a repeat: with a backlog of input in that queue the cost
// grows with the square of the backlog, and so does the memory. The throttle sits where
// Xlib turns what it reads into events: while the queue already holds more than a bound, a
// further key, button or move is dropped as it arrives. What the user does once the flood
// is over finds the queue short again and is kept; exposures, focus and the window
// manager's messages are never dropped.
#pragma once

#include <X11/Xlib.h>

namespace platform {

class XInputThrottle {
public:
    // Queued events beyond which input is dropped.
    static constexpr int kQueueLimit = 256;

    // Installs the throttle on display's connection, once per process: one connection has it.
    static void Install(Display* display);
    // Input dropped so far, for the record.
    static unsigned long Dropped();
};

}  // namespace platform
