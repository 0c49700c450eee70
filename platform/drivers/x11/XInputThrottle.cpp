#include "drivers/x11/XInputThrottle.h"

#include <X11/Xlibint.h>

#include <initializer_list>

namespace platform {

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Display* gDisplay = nullptr;
WireToEvent gConvert[LASTEvent] = {};
unsigned long gDropped = 0;

// Called by Xlib, display locked, for each event it reads; False keeps it out of the queue.
Bool ConvertOrDrop(Display* display, XEvent* event, xEvent* wire) {
    int type = wire->u.u.type & 0x7f;
    if (display == gDisplay && XQLength(display) >= XInputThrottle::kQueueLimit) {
        ++gDropped;
        return False;
    }
    return gConvert[type](display, event, wire);
}

}  // namespace

void XInputThrottle::Install(Display* display) {
    if (gDisplay || !display) return;
    gDisplay = display;
    for (int type : {KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify})
        gConvert[type] = XESetWireToEvent(display, type, ConvertOrDrop);
}

unsigned long XInputThrottle::Dropped() { return gDropped; }

}  // namespace platform
