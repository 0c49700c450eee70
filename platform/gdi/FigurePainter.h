// Filled figures without an outline (rectangles and ellipses of one colour each), painted
// front to back: the last figure first, and each earlier one only where no later one lies.
// The pixels end as drawing the figures in order would leave them, each written once.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/CoveredRows.h"
#include "gdi/Pixels.h"

namespace platform::raster {

struct Figure {
    enum Kind : uint8_t { Rect, Ellipse };
    Kind kind = Rect;
    ScreenRect box;  // the pixels [left, right) x [top, bottom) it fills, or its ellipse's box
    uint32_t color = 0;
};

class FigurePainter {
public:
    // The figures, in the order they were drawn, clipped to clip and the surface.
    void Paint(Pixels& surface, const std::vector<Figure>& figures, const ScreenRect& clip);

private:
    // A figure's rows inside the area: [top, bottom), each row's span (clipped to the area's
    // columns, empty when from > to) at spans_[offset + Pair(y) - first]. An ellipse's row
    // y and its mirror image share a pair and a span; a rectangle has one span for all.
    struct Rows {
        int top, bottom;
        int64_t boxTop, boxBottom, first;
        size_t offset;
        bool flat;
        uint32_t color;
        size_t Index(int y) const {
            if (flat) return offset;
            const int64_t pair = std::min<int64_t>(y - boxTop, boxBottom - 1 - y);
            return offset + static_cast<size_t>(pair - first);
        }
    };

    void AddEllipse(const Figure& figure, const ScreenRect& area);
    void PaintScattered(uint32_t* row, int y, size_t figure, detail::Run decided);

    std::vector<Rows> figures_;
    std::vector<detail::Run> spans_;
    std::vector<detail::Run> decided_;
};

}  // namespace platform::raster
