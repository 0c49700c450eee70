// Painting a stack of concentric discs front to back, each pixel once: a sphere of the saver,
// r discs of one centre, each no larger than the one before, drawn largest first.
//
// Discs of one centre are nested on every row (the span of a disc no larger than another lies
// inside the other's span), so that a row of a stack is a run of pieces from left to right:
// each disc's left piece outside the next disc's span, the smallest disc's span, then the
// right pieces out again, mirror images of the left ones. Each piece is written with one
// store of eight pixels from its outer end, from the outermost disc inwards, the store's
// run-on lying inside the next disc's span, which is written later. Only where a span is
// narrower than a store is it worked out in a register, with all inside it, and stored at
// once. A row inside the clip is a mirror image about its middle, and the row as far below
// the centre as it is above has the same pieces: only the left pieces of one of them are
// painted, and copied to the other and, reversed, to the right halves of both, eight pixels
// a time.
//
// Each disc's spans come from a table for its size (RasterEllipseRows.h), kept between runs:
// a sphere of the saver meets the same sizes again and again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/Pixels.h"

namespace platform::raster {

struct Figure;

namespace detail {

class DiscStack {
public:
    // Whether a figure may start a stack: a circle small enough for the tables, its
    // arithmetic well inside 32 bits.
    static bool Takes(bool ellipse, const ScreenRect& box) {
        const int64_t w = int64_t{box.right} - box.left, h = int64_t{box.bottom} - box.top;
        return ellipse && w == h && w >= 1 && w <= kMaxWidth && box.left > -kFar && box.left < kFar &&
               box.top > -kFar && box.top < kFar;
    }
    // Whether a figure may follow the last of a stack: a circle of the same centre, no
    // larger (and so taken too: its edges lie within kMaxWidth of the last one's).
    static bool Follows(const ScreenRect& last, bool ellipse, const ScreenRect& next) {
        const int64_t w = int64_t{next.right} - next.left;
        return ellipse && w == int64_t{next.bottom} - next.top && w >= 1 && w <= last.right - last.left &&
               last.left + last.right == int64_t{next.left} + next.right &&
               last.top + last.bottom == int64_t{next.top} + next.bottom;
    }

    // Paints figures[order[0]], figures[order[1]] and so on, count of them, each following
    // the one before, inside area, which lies inside surface.
    void Paint(Pixels& surface, const Figure* figures, const uint32_t* order, size_t count, const ScreenRect& area);

    // Paints with the baseline instruction set (true) or the machine's widest (false, as at
    // the start): for tests, which try both. Whether the machine has a wider one at all.
    static bool UseBaseline(bool baseline);

    // The largest width of circle taken: the tables of all sizes up to it hold 2^17 entries.
    static constexpr int kMaxWidth = 1024;
    // How far from the origin a stack may lie: its arithmetic stays well inside 32 bits.
    static constexpr int64_t kFar = int64_t{1} << 29;

    // One disc of the stack being painted.
    struct Disc {
        int32_t left;    // where its table starts in lefts_, less its first half-row (below)
        uint32_t color;  // the brush's colour
    };

private:
    // Where the table of a circle of width w starts in lefts_: for each row from the top to
    // the middle, its span's left end less the middle of the box's columns, rounded down: the
    // span of a row is [mid + e, mid + odd - e) for mid and odd the half of the sum of the
    // box's left and right edges and its remainder.
    uint32_t Lefts(int w) {
        const size_t size = static_cast<size_t>(w);
        return size < start_.size() && start_[size] != 0 ? start_[size] - 1 : NewLefts(w);
    }
    uint32_t NewLefts(int w);

    std::vector<int16_t> lefts_;   // the tables of the sizes met so far, one after another
    std::vector<uint32_t> start_;  // per width, its table's start in lefts_ plus one; 0 if none yet
    std::vector<Disc> discs_;
    std::vector<int32_t> from_;  // per disc, the first half-row it crosses
};

}  // namespace detail
}  // namespace platform::raster
