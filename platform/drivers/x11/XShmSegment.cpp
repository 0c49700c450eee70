#include "drivers/x11/XShmSegment.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

}  // namespace

void XShmSegment::Allow(bool allowed) { gDisabled = !allowed; }

bool XShmSegment::ThirtyTwoBits(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool fits = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) fits = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return fits;
}

XShmSegment::XShmSegment(Display* display, Visual* visual, int depth, size_t bytes)
    : display_(display), visual_(visual), depth_(depth) {
    info_.shmid = -1;
    if (gDisabled || !display || !visual || bytes == 0 || !XShmQueryExtension(display)) return;
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        SayOnce(std::strerror(errno));
        return;
    }
    void* address = shmat(id, nullptr, 0);
    // Marked for removal at once: the segment goes when both we and the server detach,
    // even if we end abruptly.
    shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        SayOnce(std::strerror(errno));
        return;
    }
    info_.shmid = id;
    info_.shmaddr = static_cast<char*>(address);
    info_.readOnly = False;
    bool attached = false;
    {
        // A remote server cannot reach our memory and answers with an error.
        XErrorTrap trap(display_);
        attached = XShmAttach(display_, &info_) && !trap.Failed();
    }
    if (!attached) {
        shmdt(info_.shmaddr);
        info_.shmaddr = nullptr;
        return;
    }
    bytes_ = bytes;
}

XShmSegment::~XShmSegment() {
    if (!Usable()) return;
    XShmDetach(display_, &info_);
    XSync(display_, False);
    shmdt(info_.shmaddr);
}

uint32_t* XShmSegment::Memory() {
    // A put is read by the server when it handles the request; any answer to a later
    // request proves that. Only when none came yet is a round trip needed.
    if (lastPut_ && LastKnownRequestProcessed(display_) < lastPut_) XSync(display_, False);
    lastPut_ = 0;
    return reinterpret_cast<uint32_t*>(info_.shmaddr);
}

void XShmSegment::Header(int width, int height) {
    image_ = {};
    image_.width = width;
    image_.height = height;
    image_.format = ZPixmap;
    image_.data = info_.shmaddr;
    image_.obdata = reinterpret_cast<char*>(&info_);
    image_.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image_.bitmap_unit = 32;
    image_.bitmap_bit_order = image_.byte_order;
    image_.bitmap_pad = 32;
    image_.depth = depth_;
    image_.bytes_per_line = width * 4;
    image_.bits_per_pixel = 32;
    image_.red_mask = visual_->red_mask;
    image_.green_mask = visual_->green_mask;
    image_.blue_mask = visual_->blue_mask;
    XInitImage(&image_);
}

void XShmSegment::Put(Drawable drawable, GC gc, int x, int y, int width, int height) {
    if (!Usable() || static_cast<size_t>(width) * height * 4 > bytes_) return;
    Header(width, height);
    lastPut_ = NextRequest(display_);
    XShmPutImage(display_, drawable, gc, &image_, 0, 0, x, y, width, height, False);
    XFlush(display_);
}

bool XShmSegment::Get(Drawable drawable, int x, int y, int width, int height) {
    if (!Usable() || static_cast<size_t>(width) * height * 4 > bytes_) return false;
    Memory();
    Header(width, height);
    XErrorTrap trap(display_);
    return XShmGetImage(display_, drawable, &image_, x, y, AllPlanes) && !trap.Failed();
}

}  // namespace platform
