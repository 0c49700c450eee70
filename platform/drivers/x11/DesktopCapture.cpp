#include "drivers/x11/DesktopCapture.h"

#include <X11/Xutil.h>
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "drivers/x11/XErrorTrap.h"
#include "drivers/x11/XPixelFormat.h"
#include "drivers/x11/XShmSegment.h"

namespace platform {

namespace {

// Read in bands through a small shared segment: a whole 4K desktop read at once would
// hold a second copy of it (33 MB) in the answer; a band is 1 MB.
constexpr size_t kBandBytes = 1u << 20;

// Room for n pixels. A whole desktop is thousands of pages, and taking each on its first
// touch cost more than reading the picture (30 ms at 3840x2160): in large pages the kernel
// maps it in a few steps.
void Reserve(Pixels& picture, size_t n) {
    picture.data.reserve(n);
    constexpr uintptr_t kLarge = 2u << 20;
    auto begin = reinterpret_cast<uintptr_t>(picture.data.data());
    uintptr_t first = (begin + kLarge - 1) & ~(kLarge - 1), last = (begin + n * sizeof(uint32_t)) & ~(kLarge - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool NativeXrgb(const XPixelFormat& format, const XImage& image) {
    return format.IsXrgb() && image.bits_per_pixel == 32 &&
           image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
}

// Rows of image, any layout, into picture from row top on.
void CopyRows(const XImage& image, const XPixelFormat& format, Pixels& picture, int top) {
    bool direct = NativeXrgb(format, image);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.data + static_cast<size_t>(y) * image.bytes_per_line);
        uint32_t* to = &picture.at(0, top + y);
        // The common case, 32-bit XRGB in our byte order, is a copy of rows; XGetPixel,
        // which knows every layout, is slow for a whole desktop.
        for (int x = 0; x < image.width; ++x)
            to[x] = direct ? (row[x] & 0xFFFFFF) : format.Unpack(XGetPixel(const_cast<XImage*>(&image), x, y));
    }
}

bool ReadShared(Display* display, Window window, const XWindowAttributes& attributes, const ScreenRect& rect,
                Pixels& picture) {
    XPixelFormat format(attributes.visual->red_mask, attributes.visual->green_mask, attributes.visual->blue_mask);
    if (!format.IsXrgb() || !XShmSegment::ThirtyTwoBits(display, attributes.depth)) return false;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int rows = std::max(1, static_cast<int>(kBandBytes / (static_cast<size_t>(w) * 4)));
    XShmSegment segment(display, attributes.visual, attributes.depth, static_cast<size_t>(rows) * w * 4);
    if (!segment.Usable()) return false;
    picture.width = w;
    picture.height = h;
    Reserve(picture, static_cast<size_t>(w) * h);
    picture.data.resize(static_cast<size_t>(w) * h);
    for (int top = 0; top < h; top += rows) {
        int n = std::min(rows, h - top);
        if (!segment.Get(window, rect.left, rect.top + top, w, n)) return false;
        const uint32_t* from = segment.Memory();
        uint32_t* to = &picture.at(0, top);
        for (size_t i = 0; i < static_cast<size_t>(w) * n; ++i) to[i] = from[i] & 0xFFFFFF;
    }
    return true;
}

}  // namespace

Pixels DesktopCapture::Read(Display* display, Window window, const ScreenRect& rect) {
    Pixels picture;
    if (rect.empty()) return picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return picture;
    if (ReadShared(display, window, attributes, rect, picture)) return picture;
    picture = {};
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

Pixels DesktopCapture::ReadRoot(const ScreenRect& rect) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    Pixels picture = Read(display, DefaultRootWindow(display), rect);
    XCloseDisplay(display);
    return picture;
}

}  // namespace platform
