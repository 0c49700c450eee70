#include "drivers/x11/DesktopCapture.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

#include "drivers/x11/XErrorTrap.h"
#include "drivers/x11/XPixelFormat.h"

namespace platform {

Pixels DesktopCapture::Read(Display* display, Window window, const ScreenRect& rect) {
    Pixels picture;
    if (rect.empty()) return picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return picture;
    XErrorTrap trap(display);
    XImage* image = XGetImage(display, window, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, AllPlanes, ZPixmap);
    if (trap.Failed() || !image) {
        if (image) XDestroyImage(image);
        return picture;
    }
    XPixelFormat format(attributes.visual->red_mask, attributes.visual->green_mask, attributes.visual->blue_mask);
    picture.width = image->width;
    picture.height = image->height;
    picture.data.resize(static_cast<size_t>(picture.width) * picture.height);
    // The common case, 32-bit XRGB in our byte order, is a copy of rows; XGetPixel, which
    // knows every layout, is slow for a whole desktop.
    bool direct = format.IsXrgb() && image->bits_per_pixel == 32 &&
                  image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + static_cast<size_t>(y) * image->bytes_per_line);
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) = direct ? (row[x] & 0xFFFFFF) : format.Unpack(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return picture;
}

Pixels DesktopCapture::ReadRoot(const ScreenRect& rect) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    Pixels picture = Read(display, DefaultRootWindow(display), rect);
    XCloseDisplay(display);
    return picture;
}

}  // namespace platform
