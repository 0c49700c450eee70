#include "drivers/x11/XDirectPresenter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

#include "drivers/ScreenGeometry.h"
#include "drivers/x11/XErrorTrap.h"
#include "drivers/x11/XPixelFormat.h"

namespace platform {

XDirectPresenter::~XDirectPresenter() {
    if (gc_) XFreeGC(display_, gc_);
}

bool XDirectPresenter::Attach(Display* display, Window window) {
    if (!display || !window || gc_) return false;
    XWindowAttributes attributes;
    {
        XErrorTrap trap(display);
        if (!XGetWindowAttributes(display, window, &attributes) || trap.Failed() || !attributes.visual) return false;
    }
    Visual* visual = attributes.visual;
    // SDL chooses a DirectColor visual where there is one (for gamma ramps) and gives it an
    // identity colour map: its pixels are ours as they are, as in SDL's own surface.
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) || !XPixelFormat(visual->red_mask, visual->green_mask, visual->blue_mask).IsXrgb())
        return false;
    // The server must store this depth in 32 bits a pixel, as we do; else Xlib would convert
    // every pixel, and the window surface does that better.
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool fits = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == attributes.depth) fits = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    if (!fits) return false;
    display_ = display;
    window_ = window;
    visual_ = visual;
    depth_ = attributes.depth;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    return gc_ != nullptr;
}

void XDirectPresenter::Put(const Pixels& screen, const ScreenRect& rect, int width, int height) {
    if (!gc_) return;
    ScreenRect r = ClipToScreen(rect, std::min(screen.width, width), std::min(screen.height, height));
    if (r.empty() || screen.data.size() < static_cast<size_t>(screen.width) * screen.height) return;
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
    // A round trip keeps us from running ahead of a busy server, and the picture is on the
    // screen when Present returns, as with the window surface.
    XSync(display_, False);
}

}  // namespace platform
