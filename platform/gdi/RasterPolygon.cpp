// Polygons: a scanline fill, then the outline as one-pixel lines from each point to the
// next and from the last back to the first.
//
// A polygon's points name pixels, as a line's do: its edges run through the centres of
// those pixels, and it fills the pixels whose centres lie inside. Measured in pixel
// centres, that puts every vertex and every sample on whole numbers, so the crossings are
// found exactly in integers. Samples on an edge follow the usual half-open rule: a crossing
// starts the span at the first centre at or after it, a span ends before the centre of the
// next crossing, and an edge covers the rows from its upper end to just above its lower.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/Raster.h"
#include "gdi/RasterClip.h"

namespace platform::raster {
namespace {

struct Crossing {
    int64_t x;      // the first pixel whose centre is at or right of the edge
    int direction;  // +1 where the edge runs down the screen, -1 where it runs up
};

// ceil(num / den) for den > 0.
int64_t CeilDiv(__int128 num, __int128 den) {
    __int128 q = num / den;
    if (num % den != 0 && num > 0) ++q;
    return static_cast<int64_t>(q);
}

void FillSpan(uint32_t* row, int64_t from, int64_t end, const ScreenRect& area, uint32_t color) {
    from = std::max<int64_t>(from, area.left);
    end = std::min<int64_t>(end, area.right);
    if (from < end) detail::FillPixels(row + from, static_cast<size_t>(end - from), color);
}

void Fill(Pixels& surface, const IntPoint* points, int count, FillRule rule, uint32_t color, const ScreenRect& area) {
    int minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const int top = std::max(minY, area.top), bottom = std::min(maxY, area.bottom);
    std::vector<Crossing> crossings;
    crossings.reserve(static_cast<size_t>(count));
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const IntPoint& p = points[i];
            const IntPoint& q = points[(i + 1) % count];
            // Horizontal edges cover no row; others cover [upper end, lower end).
            if ((p.y <= y) == (q.y <= y)) continue;
            // x = p.x + (y - p.y) (q.x - p.x) / (q.y - p.y), in 128 bits: each factor may be near 2^32.
            __int128 num = static_cast<__int128>(int64_t{y} - p.y) * (int64_t{q.x} - p.x);
            __int128 den = int64_t{q.y} - p.y;
            if (den < 0) {
                num = -num;
                den = -den;
            }
            crossings.push_back({p.x + CeilDiv(num, den), q.y > p.y ? 1 : -1});
        }
        // Crossings that round to the same pixel bound only empty spans, so sorting by the
        // rounded value keeps the rule's result.
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        uint32_t* row = detail::Row(surface, y);
        int winding = 0;
        for (size_t j = 0; j + 1 < crossings.size(); ++j) {
            winding += crossings[j].direction;
            const bool inside = rule == FillRule::Alternate ? j % 2 == 0 : winding != 0;
            if (inside) FillSpan(row, crossings[j].x, crossings[j + 1].x, area, color);
        }
    }
}

}  // namespace

void Polygon(Pixels& surface, const IntPoint* points, int count, FillRule rule, bool hasFill, uint32_t fill,
             bool hasOutline, uint32_t outline, const ScreenRect& clip) {
    if (points == nullptr || count <= 0) return;
    const ScreenRect area = detail::Writable(surface, clip);
    if (area.empty()) return;
    if (hasFill && count >= 3) Fill(surface, points, count, rule, fill, area);
    if (hasOutline && count >= 2) {
        for (int i = 0; i < count; ++i) Line(surface, points[i], points[(i + 1) % count], outline, clip);
    }
}

}  // namespace platform::raster
