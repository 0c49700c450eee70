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
    void PaintEllipse(const Figure& figure, const ScreenRect& area);
    detail::CoveredRows rows_;
};

}  // namespace platform::raster
