/*
 * Opens a connection, covers the screen with a window that the window manager leaves alone and
 * shows a shared segment in it; where the constructor stops early there is no segment, so Put does
 * nothing and the destructor frees only what was made.
 */
#include "drivers/x11/XBareClient.h"

namespace platform {

XBareClient::XBareClient(int width, int height) : width_(width), height_(height) {
    display_ = XOpenDisplay(nullptr);
    if (!display_ || width <= 0 || height <= 0) return;
    int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, DisplayWidth(display_, screen),
                            DisplayHeight(display_, screen), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect, &attributes);
    XMapRaised(display_, window_);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    if (!XShmSegment::ThirtyTwoBits(display_, DefaultDepth(display_, screen))) return;
    // The cast comes first so that the product is reckoned in size_t: 1920x1080 takes 8294400
    // bytes.
    segment_ = std::make_unique<XShmSegment>(static_cast<size_t>(width) * height * 4);
    segment_->AttachTo(display_);
    XSync(display_, False);
}

XBareClient::~XBareClient() {
    if (!display_) return;
    // The segment was attached through display_, so it goes while that connection is still open.
    segment_.reset();
    if (gc_) XFreeGC(display_, gc_);
    if (window_) XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void XBareClient::Put(int x, int y, bool sync) {
    if (!Usable()) return;
    int screen = DefaultScreen(display_);
    segment_->Put(window_, gc_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), width_, height_, 0, 0,
                  x, y, width_, height_);
    if (sync)
        XSync(display_, False);
    else
        XFlush(display_);
}

}  // namespace platform
