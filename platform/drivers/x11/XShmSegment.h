// One System V shared-memory segment that the X server has attached (MIT-SHM): pictures
// pass through it without being copied through the socket. Each put or get uses an image
// header of its own size over the segment, so one segment serves rectangles of any shape
// that fit in it. A server without the extension, a remote one (it cannot attach our
// memory) or a system out of segments leaves the segment unusable, and the caller sends
// pictures through the socket instead.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

namespace platform {

class XShmSegment {
public:
    // A segment of bytes on display for images of visual and depth; Usable() tells whether
    // it came to be. A system limit is said once per process on stderr.
    XShmSegment(Display* display, Visual* visual, int depth, size_t bytes);
    ~XShmSegment();
    XShmSegment(const XShmSegment&) = delete;
    XShmSegment& operator=(const XShmSegment&) = delete;

    bool Usable() const { return info_.shmaddr != nullptr; }
    size_t Bytes() const { return bytes_; }
    // The segment's memory, for width x height pixels of 32 bits, rows without padding.
    // Waits first when the server may still be reading the last put.
    uint32_t* Memory();

    // Shows width x height pixels from the segment at (x, y) of drawable; does not wait.
    void Put(Drawable drawable, GC gc, int x, int y, int width, int height);
    // Reads width x height pixels at (x, y) of drawable into the segment; false when the
    // server refuses (a window not mapped).
    bool Get(Drawable drawable, int x, int y, int width, int height);

    // True when the server stores pixels of depth in 32 bits, as the segment's images do.
    static bool ThirtyTwoBits(Display* display, int depth);

    // With false, every later segment is refused, as on a server without the extension:
    // for tests and benchmarks that compare with the socket.
    static void Allow(bool allowed);

private:
    void Header(int width, int height);

    Display* display_;
    Visual* visual_;
    int depth_;
    size_t bytes_ = 0;
    XShmSegmentInfo info_ = {};
    XImage image_ = {};
    unsigned long lastPut_ = 0;  // the request number of the last put; 0 when none is pending
};

}  // namespace platform
