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
        const size_t i = static_cast<size_t>(y - top_);
        Run& only = only_[i];
        uint32_t* row = Row(*surface_, y);
        // While a row has at most one decided run, it lives here and not in a list. A
        // figure round everything decided so far (a larger disc of a sphere, seen after
        // the smaller ones) adds the two pieces beside it: the common case, kept short.
        if (!spilled_[i]) {
            if (only.from > only.to) {
                Fill(row, x0, x1, color);
                only = {x0, x1};
                return;
            }
            if (x0 <= only.from && x1 >= only.to) {
                Fill(row, x0, only.from - 1, color);
                Fill(row, only.to + 1, x1, color);
                only = {x0, x1};
                return;
            }
            if (x0 >= only.from && x1 <= only.to) return;
            spilled_[i] = 1;
            rows_[i].assign(1, only);
        }
        PaintAround(rows_[i], row, x0, x1, color);
    }

private:
    struct Run {
        int from, to;  // inclusive
    };

    // Pixels [from, to] of row; nothing when to < from. Most pieces beside a disc are a
    // pixel or two long: both ends are stored first, whatever the length, which spares a
    // loop (and its mispredicted end) for those, and a call to the library for short ones.
    static void Fill(uint32_t* row, int from, int to, uint32_t color) {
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

    static void PaintAround(std::vector<Run>& decided, uint32_t* row, int x0, int x1, uint32_t color);

    Pixels* surface_ = nullptr;
    int top_ = 0;
    // Per row: its one decided run (empty when from > to), or, once it has more, a list,
    // sorted, of runs neither overlapping nor touching. Kept between areas so that a run
    // of figures allocates nothing once the rows have grown.
    std::vector<Run> only_;
    std::vector<uint8_t> spilled_;
    std::vector<std::vector<Run>> rows_;
};

}  // namespace platform::raster::detail
