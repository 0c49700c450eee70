// Copies between surfaces, clipped on both sides.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gdi/Raster.h"
#include "gdi/RasterClip.h"

namespace platform::raster {

void Blit(Pixels& dest, int destX, int destY, const Pixels& src, const ScreenRect& rect, const ScreenRect& clip) {
    if (!detail::Usable(src)) return;
    // Work in 64 bits: a far-off destination plus the rectangle's size may not fit an int.
    const int64_t dx = static_cast<int64_t>(destX) - rect.left;
    const int64_t dy = static_cast<int64_t>(destY) - rect.top;
    const ScreenRect srcPart = detail::Intersect(rect, {0, 0, src.width, src.height});
    if (srcPart.empty()) return;
    const ScreenRect writable = detail::Writable(dest, clip);
    if (writable.empty()) return;
    // The source part, in destination coordinates, cut to what may be written.
    const int64_t left = std::max<int64_t>(srcPart.left + dx, writable.left);
    const int64_t top = std::max<int64_t>(srcPart.top + dy, writable.top);
    const int64_t right = std::min<int64_t>(srcPart.right + dx, writable.right);
    const int64_t bottom = std::min<int64_t>(srcPart.bottom + dy, writable.bottom);
    if (right <= left || bottom <= top) return;
    const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    // A copy within one surface may overlap itself: walk the rows against the direction of
    // the move and let memmove handle the overlap inside a row.
    const bool upwards = &dest == &src && dy > 0;
    for (int64_t i = 0; i < bottom - top; ++i) {
        const int y = static_cast<int>(upwards ? bottom - 1 - i : top + i);
        const uint32_t* from = detail::Row(src, static_cast<int>(y - dy)) + (left - dx);
        std::memmove(detail::Row(dest, y) + left, from, bytes);
    }
}

}  // namespace platform::raster
