/*
 * Reads a rectangle of an X11 window or of the root window into pixels of the form 0x00RRGGBB.
 * Given shared memory, it first has the server write straight into the picture's own storage; if
 * that cannot be done, it falls back to XGetImage and converts row by row. Callers learn of
 * failure only by an empty picture.
 */
#include "drivers/x11/DesktopCapture.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "drivers/x11/XErrorTrap.h"
#include "drivers/x11/XPixelFormat.h"
#include "drivers/x11/XShmSegment.h"

namespace platform {

namespace {

bool NativeXrgb(const XPixelFormat& format, const XImage& image) {
    return format.IsXrgb() && image.bits_per_pixel == 32 &&
           image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
}

// Rows of image, any layout, into picture from row top on.
void CopyRows(const XImage& image, const XPixelFormat& format, Pixels& picture, int top) {
    bool direct = NativeXrgb(format, image);
    for (int y = 0; y < image.height; ++y) {
        // Rows are found by bytes_per_line because they may be padded: three 24-bit pixels take 9
        // bytes, but 12 with 32-bit padding. The cast pointer is read only when direct holds.
        const auto* row = reinterpret_cast<const uint32_t*>(image.data + static_cast<size_t>(y) * image.bytes_per_line);
        uint32_t* to = &picture.at(0, top + y);
        // The common case, 32-bit XRGB in our byte order, is a copy of rows; XGetPixel,
        // which knows every layout, is slow for a whole desktop.
        for (int x = 0; x < image.width; ++x)
            to[x] = direct ? (row[x] & 0xFFFFFF) : format.Unpack(XGetPixel(const_cast<XImage*>(&image), x, y));
    }
}

// Straight into a segment of memory, which becomes the picture's own memory: no copy.
bool ReadShared(Display* display, Window window, const XWindowAttributes& attributes, const ScreenRect& rect,
                XShmPixelMemory& memory, Pixels& picture) {
    XPixelFormat format(attributes.visual->red_mask, attributes.visual->green_mask, attributes.visual->blue_mask);
    if (!format.IsXrgb() || !XShmSegment::ThirtyTwoBits(display, attributes.depth) || !memory.Use(display))
        return false;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // The allocator must be in place before resize, so that the pixels come from memory and
    // Holding can find their segment by address.
    picture = Pixels{w, h, PixelData(PixelAllocator<uint32_t>(&memory))};
    picture.data.resize(static_cast<size_t>(w) * h);
    XShmSegment* segment = memory.Holding(picture.data.data());
    if (!segment || !segment->Get(window, attributes.visual, attributes.depth, rect.left, rect.top, w, h)) return false;
    // The bits above the colour are the server's to fill; ours are zero.
    for (uint32_t& p : picture.data) p &= 0xFFFFFF;
    return true;
}

}  // namespace

Pixels DesktopCapture::Read(Display* display, Window window, const ScreenRect& rect, XShmPixelMemory* memory) {
    Pixels picture;
    if (rect.empty()) return picture;
    XWindowAttributes attributes;
    // Only these visual classes have colour masks to unpack a pixel with; palette visuals give an
    // empty picture.
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return picture;
    if (memory && ReadShared(display, window, attributes, rect, *memory, picture)) return picture;
    // A failed shared attempt may leave a sized picture without valid pixels, which must not be
    // returned as a result.
    picture = {};
    // XGetImage raises an X error if, say, the rectangle leaves the screen, and Xlib's default
    // handler would end the process.
    XErrorTrap trap(display);
    XImage* image = XGetImage(display, window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                              AllPlanes, ZPixmap);
    if (trap.Failed() || !image) {
        if (image) XDestroyImage(image);
        return picture;
    }
    XPixelFormat format(attributes.visual->red_mask, attributes.visual->green_mask, attributes.visual->blue_mask);
    picture.width = image->width;
    picture.height = image->height;
    picture.data.resize(static_cast<size_t>(picture.width) * picture.height);
    CopyRows(*image, format, picture, 0);
    XDestroyImage(image);
    return picture;
}

Pixels DesktopCapture::ReadRoot(const ScreenRect& rect, XShmPixelMemory* memory) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    Pixels picture = Read(display, DefaultRootWindow(display), rect, memory);
    // The picture may outlive this connection, so memory lets go of the display before it closes.
    if (memory) memory->Use(nullptr);
    XCloseDisplay(display);
    return picture;
}

}  // namespace platform
