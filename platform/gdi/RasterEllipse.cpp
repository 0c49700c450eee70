// Ellipses, filled and outlined, row by row from the spans of RasterEllipseRows.h.
#include <algorithm>
#include <cstdint>

#include "gdi/Raster.h"
#include "gdi/RasterClip.h"
#include "gdi/RasterEllipseRows.h"

namespace platform::raster {
namespace {

using detail::EllipseRows;

void FillSpan(uint32_t* row, int64_t from, int64_t to, const ScreenRect& area, uint32_t color) {
    from = std::max<int64_t>(from, area.left);
    to = std::min<int64_t>(to, area.right - 1);
    if (from <= to) detail::FillPixels(row + from, static_cast<size_t>(to - from + 1), color);
}

}  // namespace

void Ellipse(Pixels& surface, const ScreenRect& box, bool hasFill, uint32_t fill, bool hasOutline, uint32_t outline,
             const ScreenRect& clip) {
    if (box.empty() || (!hasFill && !hasOutline)) return;
    const ScreenRect area = detail::Intersect(box, detail::Writable(surface, clip));
    if (area.empty()) return;
    const EllipseRows rows(box);
    for (int y = area.top; y < area.bottom; ++y) {
        int64_t x0, x1;
        if (!rows.Span(y, x0, x1)) continue;
        uint32_t* row = detail::Row(surface, y);
        if (!hasOutline) {
            FillSpan(row, x0, x1, area, fill);
            continue;
        }
        // A pixel is on the outline when a 4-neighbour is outside: the span's two ends and
        // whatever part of the span the rows above or below do not cover. The rest is inside.
        int64_t in0 = x0 + 1, in1 = x1 - 1, a0, a1, b0, b1;
        if (rows.Span(int64_t{y} - 1, a0, a1) && rows.Span(int64_t{y} + 1, b0, b1)) {
            in0 = std::max({in0, a0, b0});
            in1 = std::min({in1, a1, b1});
        } else {
            in0 = x1 + 1;
            in1 = x1;
        }
        if (in0 > in1) {
            FillSpan(row, x0, x1, area, outline);
            continue;
        }
        FillSpan(row, x0, in0 - 1, area, outline);
        if (hasFill) FillSpan(row, in0, in1, area, fill);
        FillSpan(row, in1 + 1, x1, area, outline);
    }
}

}  // namespace platform::raster
