#include "drivers/x11/XShmSegment.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "drivers/x11/XErrorTrap.h"

namespace platform {

namespace {

bool gDisabled = false;

void SayOnce(const char* why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "ruvadidav: no shared memory for the display (%s); pictures go through the socket\n", why);
}

// Every page of the segment at once, not one trap each at its first touch (4 us apiece,
// 8100 of them at 3840x2160: shared memory gets no large pages). Each page still costs its
// allocation, which goes faster shared out over a few threads; the server's own first
// touches then find the pages there. Where the kernel refuses (before 5.14), each page
// comes at its first touch as before.
void Populate(char* address, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr size_t kPage = 4096, kPartBytes = 4 << 20, kMaxParts = 8;
    const size_t parts = std::min(kMaxParts, bytes / kPartBytes + 1);
    const size_t part = (bytes / parts + kPage - 1) / kPage * kPage;
    std::vector<std::thread> threads;
    size_t at = part;
    for (; at < bytes; at += part) {
        // A process out of threads takes the rest of its pages itself.
        try {
            threads.emplace_back([=] { madvise(address + at, std::min(part, bytes - at), MADV_POPULATE_WRITE); });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (at < bytes) madvise(address + at, bytes - at, MADV_POPULATE_WRITE);
    madvise(address, std::min(part, bytes), MADV_POPULATE_WRITE);
    for (std::thread& thread : threads) thread.join();
#else
    (void)address;
    (void)bytes;
#endif
}

}  // namespace

void XShmSegment::Allow(bool allowed) { gDisabled = !allowed; }

bool XShmSegment::Offered(Display* display) { return display && !gDisabled && XShmQueryExtension(display); }

bool XShmSegment::ThirtyTwoBits(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool fits = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) fits = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return fits;
}

XShmSegment::XShmSegment(size_t bytes) {
    info_.shmid = -1;
    if (bytes == 0) return;
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        SayOnce(std::strerror(errno));
        return;
    }
    void* address = shmat(id, nullptr, 0);
    // Marked for removal at once: the segment goes when both we and the server detach,
    // even if we end abruptly. Linux still lets the server attach it.
    shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        SayOnce(std::strerror(errno));
        return;
    }
    Populate(static_cast<char*>(address), bytes);
    info_.shmid = id;
    info_.shmaddr = static_cast<char*>(address);
    info_.readOnly = False;
    bytes_ = bytes;
}

XShmSegment::~XShmSegment() {
    AttachTo(nullptr);
    if (info_.shmaddr) shmdt(info_.shmaddr);
}

bool XShmSegment::AttachTo(Display* display) {
    if (display_) {
        // Requests go in order: a put still queued reads the segment before it goes.
        XShmDetach(display_, &info_);
        XFlush(display_);
        display_ = nullptr;
    }
    if (!info_.shmaddr || !Offered(display)) return false;
    // A remote server cannot reach our memory and answers with an error.
    XErrorTrap trap(display);
    if (!XShmAttach(display, &info_) || trap.Failed()) return false;
    display_ = display;
    return true;
}

XImage XShmSegment::Header(Visual* visual, int depth, int width, int height) {
    XImage image = {};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = info_.shmaddr;
    image.obdata = reinterpret_cast<char*>(&info_);
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual->red_mask;
    image.green_mask = visual->green_mask;
    image.blue_mask = visual->blue_mask;
    XInitImage(&image);
    return image;
}

void XShmSegment::Put(Drawable drawable, GC gc, Visual* visual, int depth, int imageWidth, int imageHeight, int srcX,
                      int srcY, int x, int y, int width, int height) {
    if (!display_ || static_cast<size_t>(imageWidth) * imageHeight * 4 > bytes_) return;
    XImage image = Header(visual, depth, imageWidth, imageHeight);
    XShmPutImage(display_, drawable, gc, &image, srcX, srcY, x, y, width, height, False);
}

bool XShmSegment::Get(Drawable drawable, Visual* visual, int depth, int x, int y, int width, int height) {
    if (!display_ || static_cast<size_t>(width) * height * 4 > bytes_) return false;
    XImage image = Header(visual, depth, width, height);
    XErrorTrap trap(display_);
    return XShmGetImage(display_, drawable, &image, x, y, AllPlanes) && !trap.Failed();
}

}  // namespace platform
