#include "drivers/x11/XScreenShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

namespace platform {

XScreenShape XScreenShape::Read() {
    XScreenShape shape;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return shape;
    shape.root = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    int count = 0;
    if (XineramaIsActive(display)) {
        if (XineramaScreenInfo* screens = XineramaQueryScreens(display, &count)) {
            for (int i = 0; i < count; ++i)
                shape.heads.push_back({screens[i].x_org, screens[i].y_org, screens[i].x_org + screens[i].width,
                                       screens[i].y_org + screens[i].height});
            XFree(screens);
        }
    }
    XCloseDisplay(display);
    return shape;
}

}  // namespace platform
