// Presents the composed screen straight from the platform's memory into an X window, for
// the saver's window over the whole screen and for a host's window. SDL's window surface
// would keep a copy of the whole screen in shared memory (33 MB at 3840x2160) for pictures
// that the platform has in memory anyway. A picture in the driver's shared memory (the
// saver's surface) is shown from where it is with XShmPutImage; any other, or every one
// where the server cannot share memory with us, is sent through the socket with XPutImage.
// A solid fill goes as a fill. The price: an exposed part is not repainted here but asked
// of the platform again.
#pragma once

#include <X11/Xlib.h>

#include "drivers/Driver.h"
#include "drivers/x11/XShmPixelMemory.h"

namespace platform {

class XDirectPresenter {
public:
    XDirectPresenter() = default;
    ~XDirectPresenter();
    XDirectPresenter(const XDirectPresenter&) = delete;
    XDirectPresenter& operator=(const XDirectPresenter&) = delete;

    // Uses window on display, and memory's segments on display (all three outlive us;
    // memory may be null). False when the window's pixels are not our XRGB layout on 32
    // bits, which the server could take without converting.
    bool Attach(Display* display, Window window, XShmPixelMemory* memory);
    bool Attached() const { return gc_ != nullptr; }
    // Lets go of what it holds on the display: before the connection closes.
    void Detach();
    // The memory whose pictures are shown without a copy; null when there is none.
    PixelMemory* Shared() const;

    // Shows rect of screen, clipped to both. From shared memory the request is only
    // queued, and the server reads screen when it handles it: Settle sends it and waits.
    void Put(const Pixels& screen, const ScreenRect& rect, int width, int height);
    // Fills rect, clipped to width x height, with one XRGB colour.
    void Fill(const ScreenRect& rect, uint32_t colour, int width, int height);
    // Returns once the server has read every picture put from shared memory, so that they
    // may be drawn on again: one round trip, which also sends the puts, only when a put
    // is pending.
    void Settle();

private:
    void PutThroughSocket(const Pixels& screen, const ScreenRect& r);

    Display* display_ = nullptr;
    Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    XShmPixelMemory* memory_ = nullptr;
    unsigned long lastPut_ = 0;  // the request number of the last put from shared memory; 0 when settled
};

}  // namespace platform
