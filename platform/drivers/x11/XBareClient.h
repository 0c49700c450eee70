// The least an X client does to show a picture: a connection and a window over the screen
// of its own, and a shared segment that the picture is drawn in and shown from. For the
// benchmarks that hold the driver's presents against it.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>

#include "drivers/x11/XShmSegment.h"

namespace platform {

class XBareClient {
public:
    // A picture of width x height; Usable() tells whether the display and its shared
    // memory were there.
    XBareClient(int width, int height);
    ~XBareClient();
    XBareClient(const XBareClient&) = delete;
    XBareClient& operator=(const XBareClient&) = delete;

    bool Usable() const { return segment_ && segment_->Attached(); }
    // The picture's pixels, row after row.
    uint32_t* Pixels() { return segment_->Memory(); }
    // XShmPutImage of the picture at (x, y), flushed; with sync, and the round trip after
    // which the picture may be drawn on again.
    void Put(int x, int y, bool sync);
    void Sync() { XSync(display_, False); }

private:
    int width_, height_;
    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_ = nullptr;
    std::unique_ptr<XShmSegment> segment_;
};

}  // namespace platform
