// Filled figures without an outline (rectangles and ellipses of one colour each), painted
// front to back: the last figure first, and each earlier one only where no later one lies.
// The pixels end as drawing the figures in order would leave them, each written once.
//
// A run is cut into groups, painted in order, each over the ones before: stacks of discs of
// one centre, each no larger than the last (a sphere; DiscStack.h paints them, row by row),
// and between them the other figures, painted front to back with what each row has decided
// kept aside (CoveredRows.h).
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/CoveredRows.h"
#include "gdi/DiscStack.h"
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
    // The figures shown_[from, to) front to back, inside writable.
    void PaintCovered(Pixels& surface, const std::vector<Figure>& figures, size_t from, size_t to,
                      const ScreenRect& writable);
    void PaintEllipse(const Figure& figure, const ScreenRect& area);
    std::vector<uint32_t> shown_;  // the figures that reach into the area, in order
    detail::CoveredRows rows_;
    detail::DiscStack stacks_;
};

}  // namespace platform::raster
