// Memory for whole-screen pictures in shared segments that the X server attaches: the
// desktop is read straight into the saver's surface, and the surface is shown straight
// from it, with no copy between. A segment is attached to one connection at a time, the
// one in use (the desktop's picture may be read on a connection of its own). Where the
// server cannot attach our segments (no MIT-SHM, a remote display) or the system has none
// to give, it lends nothing and the pictures live on the heap as any other.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "drivers/Driver.h"
#include "drivers/x11/XShmSegment.h"

namespace platform {

class XShmPixelMemory : public PixelMemory {
public:
    XShmPixelMemory() = default;
    ~XShmPixelMemory();
    XShmPixelMemory(const XShmPixelMemory&) = delete;
    XShmPixelMemory& operator=(const XShmPixelMemory&) = delete;

    void* Lend(size_t bytes) override;
    bool Return(void* memory, size_t bytes) override;

    // Attaches every segment, and those lent later, to display (null: to none); false, and
    // nothing lent while it is in use, when its server refuses them.
    bool Use(Display* display);
    Display* InUse() const { return display_; }
    // The segment that holds pixels, attached to the display in use; null when none does.
    XShmSegment* Holding(const void* pixels) const;

private:
    Display* display_ = nullptr;
    bool refused_ = false;
    std::vector<std::unique_ptr<XShmSegment>> segments_;
};

}  // namespace platform
