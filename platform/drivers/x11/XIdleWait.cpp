#include "drivers/x11/XIdleWait.h"

#include <poll.h>

namespace platform {

bool XIdleWait::Idle(Display* display, int fd, int timeoutMs) {
    if (!display || XEventsQueued(display, QueuedAlready) > 0) return false;
    // What is queued for the server goes before we sleep. A look without sleeping skips the
    // flush, which reads the connection twice more.
    if (timeoutMs != 0) {
        XFlush(display);
        // The flush reads the connection too: events it took in are queued, not on the socket.
        if (XEventsQueued(display, QueuedAlready) > 0) return false;
    }
    pollfd watch[2] = {{ConnectionNumber(display), POLLIN, 0}, {fd, POLLIN, 0}};
    return poll(watch, fd >= 0 ? 2 : 1, timeoutMs) == 0;
}

}  // namespace platform
