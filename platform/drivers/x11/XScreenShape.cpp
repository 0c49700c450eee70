/*
 * Collects the root area, the Xinerama heads and the pointer position over one connection; the
 * overload without a display opens one just for this and closes it again.
 */
#include "drivers/x11/XScreenShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

namespace platform {

XScreenShape XScreenShape::Read() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    XScreenShape shape = Read(display);
    XCloseDisplay(display);
    return shape;
}

XScreenShape XScreenShape::Read(Display* display) {
    XScreenShape shape;
    shape.root = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    int count = 0;
    if (XineramaIsActive(display)) {
        if (XineramaScreenInfo* screens = XineramaQueryScreens(display, &count)) {
            // Xinerama gives an origin and a size, we keep edges: a head 1920 wide at x 1920 runs
            // from 1920 to 3840, the right edge exclusive.
            for (int i = 0; i < count; ++i)
                shape.heads.push_back({screens[i].x_org, screens[i].y_org, screens[i].x_org + screens[i].width,
                                       screens[i].y_org + screens[i].height});
            XFree(screens);
        }
    }
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int buttons = 0;
    // False means the pointer is on another screen, so its coordinates would not be relative to
    // this root.
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &shape.pointerX, &shape.pointerY, &x, &y,
                      &buttons) == False)
        shape.pointerX = shape.pointerY = 0;
    return shape;
}

}  // namespace platform
