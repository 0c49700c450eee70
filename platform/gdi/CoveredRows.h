// Painting front to back, one row at a time: which pixels of the row a figure drawn later
// has already decided. A span painted here fills only the pixels that are still open and
// then counts as decided, so that every pixel is written once, by the last figure over it.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/Pixels.h"
#include "gdi/RasterClip.h"

namespace platform::raster::detail {

struct Run {
    int from, to;  // inclusive
};

// Pixels [from, to] of row; nothing when to < from. Most pieces beside a disc are a pixel
// or two long: both ends are stored first, whatever the length, which spares a loop (and
// its mispredicted end) for those, and a call to the library for short ones.
inline void Fill(uint32_t* row, int from, int to, uint32_t color) {
    if (to < from) return;
    row[from] = color;
    row[to] = color;
    if (to - from < 2) return;
    if (to - from < 10) {
        for (int x = from + 1; x < to; ++x) row[x] = color;
    } else {
        FillPixels(row + from + 1, static_cast<size_t>(to - from - 1), color);
    }
}

// Fills the open pixels of [x0, x1] in row, where decided holds the row's decided runs,
// sorted, neither overlapping nor touching; the span joins them.
void PaintAround(std::vector<Run>& decided, uint32_t* row, int x0, int x1, uint32_t color);

}  // namespace platform::raster::detail
