/*
 * Owns the lent segments and finds them again by address. One refusal stops all further lending
 * until Use is called again, so a failing server is not asked for every picture.
 */
#include "drivers/x11/XShmPixelMemory.h"

#include <algorithm>

namespace platform {

// Detaching sends requests, so a display still in use must be open here.
XShmPixelMemory::~XShmPixelMemory() { Use(nullptr); }

void* XShmPixelMemory::Lend(size_t bytes) {
    if (refused_ || !display_) return nullptr;
    auto segment = std::make_unique<XShmSegment>(bytes);
    if (!segment->Memory()) {
        refused_ = true;
        return nullptr;
    }
    if (!segment->AttachTo(display_)) {
        refused_ = true;
        return nullptr;
    }
    segments_.push_back(std::move(segment));
    return segments_.back()->Memory();
}

bool XShmPixelMemory::Return(void* memory, size_t bytes) {
    (void)bytes;
    auto at =
        std::find_if(segments_.begin(), segments_.end(), [memory](const auto& s) { return s->Memory() == memory; });
    if (at == segments_.end()) return false;
    segments_.erase(at);
    return true;
}

bool XShmPixelMemory::Use(Display* display) {
    display_ = display;
    // Each display is asked anew: one that refused says nothing of the next.
    refused_ = display && !XShmSegment::Offered(display);
    // Lent memory keeps its address; only the server's side changes. AttachTo returns false for
    // null too, which is no refusal.
    for (auto& segment : segments_)
        if (!segment->AttachTo(display) && display) refused_ = true;
    return display && !refused_;
}

XShmSegment* XShmPixelMemory::Holding(const void* pixels) const {
    // Without the middle test, a detached segment would match when no display is in use: both are
    // null.
    for (const auto& segment : segments_)
        if (segment->Holds(pixels) && segment->Attached() && segment->Attached() == display_) return segment.get();
    return nullptr;
}

}  // namespace platform
