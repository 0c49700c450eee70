// Ellipses: for each row, the span of pixels whose centres lie inside the ellipse inscribed
// in the box [left, right) x [top, bottom).
//
// The test is done in doubled coordinates so that it stays in integers. With W and H the
// box's width and height, a pixel at (x, y) has its centre at doubled offsets
// dx = 2x + 1 - (left + right) and dy = 2y + 1 - (top + bottom) from the box's centre, and
// it is inside when dx² H² + dy² W² <= W² H². Each row's span is found once, from its |dy|,
// and placed symmetrically about the centre, so the ellipse is an exact mirror image about
// both axes whatever its size.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gdi/Raster.h"
#include "gdi/RasterClip.h"

namespace platform::raster {
namespace {

using U128 = unsigned __int128;

// The largest r with r² <= q.
uint64_t SquareRootFloor(uint64_t q) {
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(q)));
    // Below 2^52 the double holds q exactly and its rounded root never crosses a whole
    // number, so the floor is exact. Above, it may be a little off; step to the answer.
    if (q < (uint64_t{1} << 52)) return r;
    while (static_cast<U128>(r) * r > q) --r;
    while (static_cast<U128>(r + 1) * (r + 1) <= q) ++r;
    return r;
}

// The rows and columns of one ellipse, with the arithmetic that finds a row's span.
class EllipseRows {
public:
    explicit EllipseRows(const ScreenRect& box)
        : top_(box.top), bottom_(box.bottom), sumX_(int64_t{box.left} + box.right),
          sumY_(int64_t{box.top} + box.bottom), w_(int64_t{box.right} - box.left),
          h_(int64_t{box.bottom} - box.top), parity_((w_ + 1) & 1) {}

    // The span [x0, x1] of row y; false when the row has no pixel inside.
    bool Span(int64_t y, int64_t& x0, int64_t& x1) const {
        if (y < top_ || y >= bottom_) return false;
        const int64_t dy = 2 * y + 1 - sumY_;
        // |dy| < H < 2^32, so dy² fits 64 bits unsigned (not signed).
        const uint64_t ady = static_cast<uint64_t>(dy < 0 ? -dy : dy), d2 = ady * ady;
        // The largest dx² allowed: floor(W² (H² - dy²) / H²), exact for circles without
        // dividing, in 64 bits while the product fits and in 128 bits beyond.
        uint64_t q;
        const uint64_t w2 = static_cast<uint64_t>(w_) * static_cast<uint64_t>(w_);
        const uint64_t h2 = static_cast<uint64_t>(h_) * static_cast<uint64_t>(h_);
        if (w_ == h_) {
            q = w2 - d2;
        } else if (w_ <= kSmall && h_ <= kSmall) {
            q = w2 * (h2 - d2) / h2;
        } else {
            q = static_cast<uint64_t>(static_cast<U128>(w2) * (h2 - d2) / h2);
        }
        // dx has the parity of W + 1: the largest allowed |dx| is the root, or one less.
        int64_t d = static_cast<int64_t>(SquareRootFloor(q));
        if ((d & 1) != parity_) --d;
        if (d < 0) return false;
        x0 = (sumX_ - d - 1) / 2;
        x1 = (sumX_ + d - 1) / 2;
        return true;
    }

private:
    // Below this size W² H² fits 64 bits.
    static constexpr int64_t kSmall = int64_t{1} << 15;
    int64_t top_, bottom_, sumX_, sumY_, w_, h_, parity_;
};

void FillSpan(uint32_t* row, int64_t from, int64_t to, const ScreenRect& area, uint32_t color) {
    from = std::max<int64_t>(from, area.left);
    to = std::min<int64_t>(to, area.right - 1);
    if (from <= to) detail::FillPixels(row + from, static_cast<size_t>(to - from + 1), color);
}

}  // namespace

void Ellipse(Pixels& surface, const ScreenRect& box, bool hasFill, uint32_t fill, bool hasOutline,
             uint32_t outline, const ScreenRect& clip) {
    if (box.empty() || (!hasFill && !hasOutline)) return;
    const ScreenRect area = detail::Intersect(box, detail::Writable(surface, clip));
    if (area.empty()) return;
    const EllipseRows rows(box);
    for (int y = area.top; y < area.bottom; ++y) {
        int64_t x0, x1;
        if (!rows.Span(y, x0, x1)) continue;
        uint32_t* row = detail::Row(surface, y);
        if (!hasOutline) {
            FillSpan(row, x0, x1, area, fill);
            continue;
        }
        // A pixel is on the outline when a 4-neighbour is outside: the span's two ends and
        // whatever part of the span the rows above or below do not cover. The rest is inside.
        int64_t in0 = x0 + 1, in1 = x1 - 1, a0, a1, b0, b1;
        if (rows.Span(int64_t{y} - 1, a0, a1) && rows.Span(int64_t{y} + 1, b0, b1)) {
            in0 = std::max({in0, a0, b0});
            in1 = std::min({in1, a1, b1});
        } else {
            in0 = x1 + 1;
            in1 = x1;
        }
        if (in0 > in1) {
            FillSpan(row, x0, x1, area, outline);
            continue;
        }
        FillSpan(row, x0, in0 - 1, area, outline);
        if (hasFill) FillSpan(row, in0, in1, area, fill);
        FillSpan(row, in1 + 1, x1, area, outline);
    }
}

}  // namespace platform::raster
