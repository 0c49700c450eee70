#include "gdi/CoveredRows.h"

#include <algorithm>

namespace platform::raster::detail {

void CoveredRows::Reset(Pixels& surface, const ScreenRect& area) {
    surface_ = &surface;
    top_ = area.top;
    const size_t height = static_cast<size_t>(std::max(area.bottom - area.top, 0));
    if (rows_.size() < height) rows_.resize(height);
    only_.assign(height, Run{0, -1});
    spilled_.assign(height, 0);
}

// The general case: the span meets any number of decided runs, or none. The runs it
// touches or overlaps are painted around and merged with it into one.
void CoveredRows::PaintAround(std::vector<Run>& decided, uint32_t* row, int x0, int x1, uint32_t color) {
    // The runs that lie wholly left of the span, without touching it, stay as they are.
    size_t first = 0;
    while (first < decided.size() && decided[first].to < x0 - 1) ++first;
    Run merged{x0, x1};
    int open = x0;  // the first pixel of the span that is neither painted nor decided
    size_t last = first;
    for (; last < decided.size() && decided[last].from <= x1 + 1; ++last) {
        const Run& r = decided[last];
        if (r.from > open) Fill(row, open, std::min(r.from - 1, x1), color);
        open = std::max(open, r.to + 1);
        merged = {std::min(merged.from, r.from), std::max(merged.to, r.to)};
    }
    if (open <= x1) Fill(row, open, x1, color);
    if (last == first) {
        decided.insert(decided.begin() + static_cast<long>(first), merged);
    } else {
        decided[first] = merged;
        decided.erase(decided.begin() + static_cast<long>(first + 1), decided.begin() + static_cast<long>(last));
    }
}

}  // namespace platform::raster::detail
