// Rectangle fills: the pixels of [left, right) x [top, bottom) that the clip lets through.
#include "gdi/Raster.h"
#include "gdi/RasterClip.h"

namespace platform::raster {

void FillRect(Pixels& surface, const ScreenRect& rect, uint32_t color, const ScreenRect& clip) {
    const ScreenRect area = detail::Intersect(rect, detail::Writable(surface, clip));
    if (area.empty()) return;
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) detail::FillPixels(detail::Row(surface, y) + area.left, width, color);
}

void InvertRect(Pixels& surface, const ScreenRect& rect, const ScreenRect& clip) {
    const ScreenRect area = detail::Intersect(rect, detail::Writable(surface, clip));
    if (area.empty()) return;
    // Only the colour bits flip; the unused top byte of an XRGB pixel stays as it was.
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = detail::Row(surface, y);
        for (int x = area.left; x < area.right; ++x) row[x] ^= 0x00FFFFFFu;
    }
}

}  // namespace platform::raster
