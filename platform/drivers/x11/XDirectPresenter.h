// Presents the composed screen straight from the platform's memory into an X window with
// XPutImage, for the saver's window over the whole screen. SDL's window surface would keep
// a copy of the whole screen in shared memory (8 MB at 1920x1080) for rectangles that the
// platform has in memory anyway; this keeps none. The price: an exposed part is not
// repainted here but asked of the platform again.
#pragma once

#include <X11/Xlib.h>

#include "drivers/Driver.h"

namespace platform {

class XDirectPresenter {
public:
    XDirectPresenter() = default;
    ~XDirectPresenter();
    XDirectPresenter(const XDirectPresenter&) = delete;
    XDirectPresenter& operator=(const XDirectPresenter&) = delete;

    // Uses window on display (both SDL's, which outlive us). False when the window's pixels
    // are not our XRGB layout on 32 bits, which XPutImage could take without converting.
    bool Attach(Display* display, Window window);
    bool Attached() const { return gc_ != nullptr; }

    // Shows rect of screen, clipped to both; waits until the server has it.
    void Put(const Pixels& screen, const ScreenRect& rect, int width, int height);

private:
    Display* display_ = nullptr;
    Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
};

}  // namespace platform
