// Xlib's error handling, made survivable. A protocol error (a window that went away, an
// XGetImage of an unmapped window) is caught while a trap is set instead of ending the
// process; a lost connection ends it with a message and status 1, since Xlib cannot go on
// after one: its handler must not return, and every later call would fail again.
#pragma once

#include <X11/Xlib.h>

namespace platform {

class XErrorTrap {
public:
    // Syncs and catches the protocol errors of display until the trap is destroyed.
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Syncs and tells whether an error arrived since the trap was set.
    bool Failed();

    // Installs, once per process, the handler for a lost connection and one that keeps a
    // protocol error outside any trap (a window that went away while we drew into it) from
    // ending the process.
    static void InstallConnectionLossHandler();
    // True once after such an error arrived outside a trap.
    static bool TakeLateError();

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace platform
