// Painting front to back: for each row of an area, which pixels a figure drawn later has
// already decided. A span painted here fills only the pixels that are still open and then
// counts as decided, so that every pixel is written once, by the last figure over it.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/Pixels.h"
#include "gdi/RasterClip.h"

namespace platform::raster::detail {

class CoveredRows {
public:
    // Starts over on area (inside surface): nothing of it decided.
    void Reset(Pixels& surface, const ScreenRect& area);

    // Fills the open pixels of [x0, x1] in row y (both inside the area) with color.
    void Paint(int y, int x0, int x1, uint32_t color) {
        std::vector<Run>& decided = rows_[static_cast<size_t>(y - top_)];
        uint32_t* row = Row(*surface_, y);
        // A figure inside everything decided so far (a smaller disc of a sphere seen after
        // it) adds the two pieces beside what is decided: the common case, kept short.
        if (decided.empty()) {
            Fill(row, x0, x1, color);
            decided.push_back({x0, x1});
        } else if (decided.size() == 1 && x0 <= decided[0].from && x1 >= decided[0].to) {
            Fill(row, x0, decided[0].from - 1, color);
            Fill(row, decided[0].to + 1, x1, color);
            decided[0] = {x0, x1};
        } else {
            PaintAround(decided, row, x0, x1, color);
        }
    }

private:
    struct Run {
        int from, to;  // inclusive
    };

    // Pixels [from, to] of row; nothing when to < from. Most pieces beside a disc are a
    // pixel or two long, for which a call to the library costs more than the stores.
    static void Fill(uint32_t* row, int from, int to, uint32_t color) {
        if (to - from < 8) {
            for (int x = from; x <= to; ++x) row[x] = color;
        } else {
            FillPixels(row + from, static_cast<size_t>(to - from + 1), color);
        }
    }

    static void PaintAround(std::vector<Run>& decided, uint32_t* row, int x0, int x1, uint32_t color);

    Pixels* surface_ = nullptr;
    int top_ = 0;
    // One list a row, sorted, neither overlapping nor touching; kept between areas so that
    // a run of figures allocates nothing once the rows have grown.
    std::vector<std::vector<Run>> rows_;
};

}  // namespace platform::raster::detail
