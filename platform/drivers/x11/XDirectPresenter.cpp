#include "drivers/x11/XDirectPresenter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

#include "drivers/ScreenGeometry.h"
#include "drivers/x11/XErrorTrap.h"
#include "drivers/x11/XPixelFormat.h"

namespace platform {

XDirectPresenter::~XDirectPresenter() { Detach(); }

void XDirectPresenter::Detach() {
    if (memory_ && memory_->InUse() == display_) memory_->Use(nullptr);
    memory_ = nullptr;
    lastPut_ = 0;
    if (gc_) XFreeGC(display_, gc_);
    gc_ = nullptr;
}

bool XDirectPresenter::Attach(Display* display, Window window, XShmPixelMemory* memory) {
    if (!display || !window || gc_) return false;
    XWindowAttributes attributes;
    {
        XErrorTrap trap(display);
        if (!XGetWindowAttributes(display, window, &attributes) || trap.Failed() || !attributes.visual) return false;
    }
    Visual* visual = attributes.visual;
    // SDL chooses a DirectColor visual where there is one (for gamma ramps) and gives it an
    // identity colour map: its pixels are ours as they are, as in SDL's own surface.
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        !XPixelFormat(visual->red_mask, visual->green_mask, visual->blue_mask).IsXrgb())
        return false;
    // The server must store this depth in 32 bits a pixel, as we do; else Xlib would convert
    // every pixel, and the window surface does that better.
    if (!XShmSegment::ThirtyTwoBits(display, attributes.depth)) return false;
    display_ = display;
    window_ = window;
    visual_ = visual;
    depth_ = attributes.depth;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    if (!gc_) return false;
    if (memory && memory->Use(display_)) memory_ = memory;
    return true;
}

PixelMemory* XDirectPresenter::Shared() const { return memory_; }

void XDirectPresenter::Put(const Pixels& screen, const ScreenRect& rect, int width, int height) {
    if (!gc_) return;
    ScreenRect r = ClipToScreen(rect, std::min(screen.width, width), std::min(screen.height, height));
    if (r.empty() || screen.data.size() < static_cast<size_t>(screen.width) * screen.height) return;
    XShmSegment* segment = memory_ ? memory_->Holding(screen.data.data()) : nullptr;
    if (!segment || screen.data.data() != segment->Memory()) return PutThroughSocket(screen, r);
    lastPut_ = NextRequest(display_);
    segment->Put(window_, gc_, visual_, depth_, screen.width, screen.height, r.left, r.top, r.left, r.top,
                 r.right - r.left, r.bottom - r.top);
}

void XDirectPresenter::Settle() {
    // The server reads a put when it handles the request; any answer to a later request
    // proves that it has. The puts and the request that asks go in one write.
    if (lastPut_ && LastKnownRequestProcessed(display_) < lastPut_) XSync(display_, False);
    lastPut_ = 0;
}

void XDirectPresenter::PutThroughSocket(const Pixels& screen, const ScreenRect& r) {
    // An image header over the platform's pixels: Xlib reads them, never writes or frees.
    XImage image = {};
    image.width = screen.width;
    image.height = screen.height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<uint32_t*>(screen.data.data()));
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth_;
    image.bytes_per_line = screen.width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual_->red_mask;
    image.green_mask = visual_->green_mask;
    image.blue_mask = visual_->blue_mask;
    if (!XInitImage(&image)) return;
    XPutImage(display_, window_, gc_, &image, r.left, r.top, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // The image is read from our memory as it is written to the socket, so the screen may
    // change as soon as XPutImage returns; the round trip keeps us from running ahead of a
    // busy server (a flush alone leaves the last part of a large image in flight, which
    // another client reading the screen then misses).
    XSync(display_, False);
}

void XDirectPresenter::Fill(const ScreenRect& rect, uint32_t colour, int width, int height) {
    if (!gc_) return;
    ScreenRect r = ClipToScreen(rect, width, height);
    if (r.empty()) return;
    // Attach took only visuals whose pixels are our XRGB pixels.
    XSetForeground(display_, gc_, colour & 0xFFFFFF);
    XFillRectangle(display_, window_, gc_, r.left, r.top, static_cast<unsigned>(r.right - r.left),
                   static_cast<unsigned>(r.bottom - r.top));
    XFlush(display_);
}

}  // namespace platform
