// Presents the composed screen straight from the platform's memory into an X window, for
// the saver's window over the whole screen and for a host's window. SDL's window surface
// would keep a copy of the whole screen in shared memory (33 MB at 3840x2160) for
// rectangles that the platform has in memory anyway; this keeps a staging segment of a few
// megabytes: each rectangle is copied into it and shown with XShmPutImage, or, where the
// server cannot share memory with us, sent through the socket with XPutImage. A solid fill
// goes as a fill. The price: an exposed part is not repainted here but asked of the
// platform again.
#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "drivers/Driver.h"
#include "drivers/x11/XShmSegment.h"

namespace platform {

class XDirectPresenter {
public:
    XDirectPresenter() = default;
    ~XDirectPresenter();
    XDirectPresenter(const XDirectPresenter&) = delete;
    XDirectPresenter& operator=(const XDirectPresenter&) = delete;

    // Uses window on display (both outlive us). False when the window's pixels are not our
    // XRGB layout on 32 bits, which the server could take without converting.
    bool Attach(Display* display, Window window);
    bool Attached() const { return gc_ != nullptr; }
    // Lets go of what it holds on the display: before the connection closes.
    void Detach();
    // True when pictures pass through shared memory.
    bool Shared() const { return segment_ && segment_->Usable(); }

    // Shows rect of screen, clipped to both. The server has the request when this returns;
    // it may still be drawing it.
    void Put(const Pixels& screen, const ScreenRect& rect, int width, int height);
    // Fills rect, clipped to width x height, with one XRGB colour.
    void Fill(const ScreenRect& rect, uint32_t colour, int width, int height);

private:
    void PutThroughSocket(const Pixels& screen, const ScreenRect& r);
    void PutShared(const Pixels& screen, const ScreenRect& r);

    Display* display_ = nullptr;
    Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    std::unique_ptr<XShmSegment> segment_;
};

}  // namespace platform
