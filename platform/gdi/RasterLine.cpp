// One-pixel lines by Bresenham's rule, with the last pixel left out so that joined segments
// do not draw their common point twice.
//
// Pixel i of the line (i = 0 at the start) sits i steps along the major axis and
// round(i * minor / major) steps along the other, halves rounded away from the start. That
// closed form lets a clipped line start at its first visible pixel instead of walking from
// a far-off start, so the work is bounded by the clip, not by the line's length.
#include <algorithm>
#include <cstdint>

#include "gdi/Raster.h"
#include "gdi/RasterClip.h"

namespace platform::raster {

void Line(Pixels& surface, IntPoint from, IntPoint to, uint32_t color, const ScreenRect& clip) {
    const ScreenRect area = detail::Writable(surface, clip);
    if (area.empty()) return;
    const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) return;  // a line to its own start has no pixel but the left-out last one
    const int64_t majorStart = xMajor ? from.x : from.y, minorStart = xMajor ? from.y : from.x;
    const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t lo = xMajor ? area.left : area.top, hi = (xMajor ? area.right : area.bottom) - 1;
    const int64_t minorLo = xMajor ? area.top : area.left, minorHi = (xMajor ? area.bottom : area.right) - 1;

    // The steps whose major coordinate lies inside the clip, within the line's own 0..major-1.
    int64_t first = majorSign > 0 ? lo - majorStart : majorStart - hi;
    int64_t last = majorSign > 0 ? hi - majorStart : majorStart - lo;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, major - 1);
    for (int64_t i = first; i <= last; ++i) {
        // 128 bits: i and minor may each be near 2^32.
        const auto num = static_cast<__int128>(2 * i) * minor + major;
        const int64_t offset = static_cast<int64_t>(num / (2 * static_cast<__int128>(major)));
        const int64_t m = minorStart + minorSign * offset;
        if (m < minorLo || m > minorHi) continue;
        const int64_t M = majorStart + majorSign * i;
        const int x = static_cast<int>(xMajor ? M : m), y = static_cast<int>(xMajor ? m : M);
        detail::Row(surface, y)[x] = color;
    }
}

}  // namespace platform::raster
