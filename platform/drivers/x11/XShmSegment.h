// One System V shared-memory segment, which X servers may attach (MIT-SHM): pictures in it
// pass to and from the server without being copied through the socket. The memory is ours
// whether or not a server attached it; it is attached to one connection at a time. A
// server without the extension or a remote one (it cannot reach our memory) refuses it,
// and the caller sends pictures through the socket instead.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

namespace platform {

class XShmSegment {
public:
    // A segment of bytes; Memory() is null when the system has none to give, which is said
    // once per process on stderr.
    explicit XShmSegment(size_t bytes);
    ~XShmSegment();
    XShmSegment(const XShmSegment&) = delete;
    XShmSegment& operator=(const XShmSegment&) = delete;

    uint32_t* Memory() const { return reinterpret_cast<uint32_t*>(info_.shmaddr); }
    size_t Bytes() const { return bytes_; }
    bool Holds(const void* p) const {
        auto* at = static_cast<const char*>(p);
        return info_.shmaddr && at >= info_.shmaddr && at < info_.shmaddr + bytes_;
    }

    // Lets the server of display read and write the segment, after detaching it from the
    // connection it had; false when the server refuses. Null only detaches.
    bool AttachTo(Display* display);
    Display* Attached() const { return display_; }

    // Shows width x height pixels at (srcX, srcY) of an image of imageWidth x imageHeight
    // in the segment at (x, y) of drawable. Only queued: the next flush or round trip
    // sends it.
    void Put(Drawable drawable, GC gc, Visual* visual, int depth, int imageWidth, int imageHeight, int srcX, int srcY,
             int x, int y, int width, int height);
    // Reads width x height pixels at (x, y) of drawable into the segment's start; false
    // when the server refuses (a window not mapped).
    bool Get(Drawable drawable, Visual* visual, int depth, int x, int y, int width, int height);

    // True when the server stores pixels of depth in 32 bits, as the segment's images do.
    static bool ThirtyTwoBits(Display* display, int depth);

    // True when display's server has the extension, and segments are allowed; a remote
    // one still refuses them when asked to attach one.
    static bool Offered(Display* display);

    // With false, every server refuses segments, as one without the extension does: for
    // tests and benchmarks that compare with the socket.
    static void Allow(bool allowed);

private:
    XImage Header(Visual* visual, int depth, int width, int height);

    size_t bytes_ = 0;
    XShmSegmentInfo info_ = {};
    Display* display_ = nullptr;
};

}  // namespace platform
