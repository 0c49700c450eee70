// The rows of an ellipse: for each row, the span of pixels whose centres lie inside the
// ellipse inscribed in the box [left, right) x [top, bottom).
//
// The test is done in doubled coordinates so that it stays in integers. With W and H the
// box's width and height, a pixel at (x, y) has its centre at doubled offsets
// dx = 2x + 1 - (left + right) and dy = 2y + 1 - (top + bottom) from the box's centre, and
// it is inside when dx² H² + dy² W² <= W² H². Each row's span is found once, from its |dy|,
// and placed symmetrically about the centre, so the ellipse is an exact mirror image about
// both axes whatever its size.
#pragma once

#include <cmath>
#include <cstdint>

#include "gdi/Pixels.h"

namespace platform::raster::detail {

class EllipseRows {
public:
    explicit EllipseRows(const ScreenRect& box)
        : top_(box.top),
          bottom_(box.bottom),
          sumX_(int64_t{box.left} + box.right),
          sumY_(int64_t{box.top} + box.bottom),
          w_(int64_t{box.right} - box.left),
          h_(int64_t{box.bottom} - box.top),
          parity_((w_ + 1) & 1) {}

    // The span [x0, x1] of row y; false when the row has no pixel inside.
    bool Span(int64_t y, int64_t& x0, int64_t& x1) const {
        if (y < top_ || y >= bottom_) return false;
        return Ends(Reach(Limit(y)), x0, x1);
    }

    // The largest dx² that row y (inside the box) allows: floor(W² (H² - dy²) / H²), exact
    // for circles without dividing, in 64 bits while the product fits and in 128 bits beyond.
    uint64_t Limit(int64_t y) const {
        const int64_t dy = 2 * y + 1 - sumY_;
        // |dy| < H < 2^32, so dy² fits 64 bits unsigned (not signed).
        const uint64_t ady = static_cast<uint64_t>(dy < 0 ? -dy : dy), d2 = ady * ady;
        const uint64_t w2 = static_cast<uint64_t>(w_) * static_cast<uint64_t>(w_);
        const uint64_t h2 = static_cast<uint64_t>(h_) * static_cast<uint64_t>(h_);
        if (w_ == h_) return w2 - d2;
        if (w_ <= kSmall && h_ <= kSmall) return w2 * (h2 - d2) / h2;
        return static_cast<uint64_t>(static_cast<U128>(w2) * (h2 - d2) / h2);
    }

    // The largest |dx| that a limit allows: dx has the parity of W + 1, so it is the root
    // or one less; negative when no pixel fits.
    int64_t Reach(uint64_t limit) const {
        int64_t d = static_cast<int64_t>(SquareRootFloor(limit));
        if ((d & 1) != parity_) --d;
        return d;
    }

    // The reach for a limit no smaller than the one that reach came from: a row nearer the
    // centre. Consecutive rows mostly differ by a step or two, so this spares the root.
    int64_t Grow(int64_t reach, uint64_t limit) const {
        for (int i = 0; i < 4; ++i) {
            if (static_cast<U128>(reach + 2) * static_cast<U128>(reach + 2) > limit) return reach;
            reach += 2;
        }
        return Reach(limit);
    }

    // The span of a row from its reach; false when the reach is negative.
    bool Ends(int64_t reach, int64_t& x0, int64_t& x1) const {
        if (reach < 0) return false;
        x0 = (sumX_ - reach - 1) / 2;
        x1 = (sumX_ + reach - 1) / 2;
        return true;
    }

private:
    using U128 = unsigned __int128;
    // Below this size W² H² fits 64 bits.
    static constexpr int64_t kSmall = int64_t{1} << 15;

    // The largest r with r² <= q.
    static uint64_t SquareRootFloor(uint64_t q) {
        uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(q)));
        // Below 2^52 the double holds q exactly and its rounded root never crosses a whole
        // number, so the floor is exact. Above, it may be a little off; step to the answer.
        if (q < (uint64_t{1} << 52)) return r;
        while (static_cast<U128>(r) * r > q) --r;
        while (static_cast<U128>(r + 1) * (r + 1) <= q) ++r;
        return r;
    }

    int64_t top_, bottom_, sumX_, sumY_, w_, h_, parity_;
};

}  // namespace platform::raster::detail
