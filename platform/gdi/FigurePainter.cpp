/*
 * Reduces the figures to those that touch the writable rectangle, then cuts that list into groups
 * and hands each to the disc stack painter or to the covered rows. Groups are painted in drawing
 * order, while inside a covered group the figures are taken last to first, which works only
 * because rows_ is reset for each group. shown_ holds indices into the caller's vector, so it
 * means nothing once that call to Paint has ended.
 */
#include "gdi/FigurePainter.h"

#include <algorithm>

#include "gdi/RasterClip.h"
#include "gdi/RasterEllipseRows.h"

namespace platform::raster {

void FigurePainter::Paint(Pixels& surface, const std::vector<Figure>& figures, const ScreenRect& clip) {
    const ScreenRect writable = detail::Writable(surface, clip);
    if (writable.empty()) return;
    shown_.clear();
    for (size_t i = 0; i < figures.size(); ++i)
        if (!figures[i].box.empty() && !detail::Intersect(figures[i].box, writable).empty())
            shown_.push_back(static_cast<uint32_t>(i));
    using detail::DiscStack;
    // Where a stack of two discs or more starts at shown_[i], its end; else i.
    const auto stackEnd = [&](size_t i) {
        // A figure that cannot begin a stack leaves j at i, and a lone disc leaves it at i + 1.
        // Both return i, so a single disc is painted with the covered figures.
        size_t j = i;
        if (const Figure& f = figures[shown_[i]]; DiscStack::Takes(f.kind == Figure::Ellipse, f.box))
            for (j = i + 1; j < shown_.size(); ++j) {
                const Figure& next = figures[shown_[j]];
                if (!DiscStack::Follows(figures[shown_[j - 1]].box, next.kind == Figure::Ellipse, next.box)) break;
            }
        return j - i >= 2 ? j : i;
    };
    for (size_t i = 0; i < shown_.size();) {
        if (const size_t end = stackEnd(i); end != i) {
            stacks_.Paint(surface, figures.data(), shown_.data() + i, end - i, writable);
            i = end;
            continue;
        }
        // Figure i is known to start no stack, so the group holds at least one figure and the loop
        // moves on. With a rectangle, three stacked discs and a rectangle, the groups are [0, 1),
        // the stack [1, 4) and [4, 5).
        size_t end = i + 1;
        while (end < shown_.size() && stackEnd(end) == end) ++end;
        PaintCovered(surface, figures, i, end, writable);
        i = end;
    }
}

void FigurePainter::PaintCovered(Pixels& surface, const std::vector<Figure>& figures, size_t from, size_t to,
                                 const ScreenRect& writable) {
    // Starts inside out, so that the first box replaces all four sides. The bounds keep the rows
    // reset below to the part this group can touch.
    ScreenRect reach{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = from; i < to; ++i) {
        const ScreenRect& b = figures[shown_[i]].box;
        reach = {std::min(reach.left, b.left), std::min(reach.top, b.top), std::max(reach.right, b.right),
                 std::max(reach.bottom, b.bottom)};
    }
    const ScreenRect area = detail::Intersect(reach, writable);
    if (area.empty()) return;
    rows_.Reset(surface, area);
    // Counts down to from itself without the unsigned index passing below zero: from 0 and to 3
    // visit 2, 1, 0.
    for (size_t i = to; i-- > from;) {
        const Figure& f = figures[shown_[i]];
        if (f.kind == Figure::Ellipse) {
            PaintEllipse(f, area);
            continue;
        }
        const ScreenRect r = detail::Intersect(f.box, area);
        if (r.empty()) continue;
        // The row painter takes both ends as inclusive, hence right - 1.
        for (int y = r.top; y < r.bottom; ++y) rows_.Paint(y, r.left, r.right - 1, f.color);
    }
}

// Row top + t and row bottom - 1 - t of an ellipse have the same span: each pair is worked
// out once, walking from the rows farthest from the centre inwards, where each row's reach
// follows from the last one's in a step or two.
void FigurePainter::PaintEllipse(const Figure& f, const ScreenRect& area) {
    const ScreenRect& box = f.box;
    if (detail::Intersect(box, area).empty()) return;
    // Rounded up, so that the middle row of an odd height gets a pair of its own: 5 rows make 3
    // pairs, and t = 2 is both upper and lower row.
    const int64_t half = (int64_t{box.bottom} - box.top + 1) / 2;
    // The pairs whose upper row lies in the area, and those whose lower row does.
    const int64_t upperFrom = std::max<int64_t>(int64_t{area.top} - box.top, 0);
    const int64_t upperTo = std::min<int64_t>(int64_t{area.bottom} - box.top, half);
    // Counted from the bottom edge upwards. For a box of rows 0 to 9 and an area of rows 6 to 8,
    // the upper range is empty and the lower one is t = 1 to 3, which are rows 8, 7 and 6.
    const int64_t lowerFrom = std::max<int64_t>(int64_t{box.bottom} - area.bottom, 0);
    const int64_t lowerTo = std::min<int64_t>(int64_t{box.bottom} - area.top, half);
    int64_t from = upperFrom < upperTo ? upperFrom : lowerFrom, to = upperFrom < upperTo ? upperTo : lowerTo;
    // When both halves are visible one walk serves both, so a pair may have only one row in the
    // area; the tests before each Paint sort that out.
    if (upperFrom < upperTo && lowerFrom < lowerTo) {
        from = std::min(upperFrom, lowerFrom);
        to = std::max(upperTo, lowerTo);
    }
    const detail::EllipseRows rows(box);
    int64_t reach = -1;
    for (int64_t t = from; t < to; ++t) {
        const int64_t upper = box.top + t, lower = int64_t{box.bottom} - 1 - t;
        const uint64_t limit = rows.Limit(upper);
        // Only the first pair is worked out from nothing. Grow continues from the row before, so t
        // must rise by one and this must run before any continue below.
        reach = t == from ? rows.Reach(limit) : rows.Grow(reach, limit);
        int64_t x0, x1;
        if (!rows.Ends(reach, x0, x1)) continue;
        x0 = std::max<int64_t>(x0, area.left);
        x1 = std::min<int64_t>(x1, area.right - 1);
        if (x0 > x1) continue;
        if (upper >= area.top && upper < area.bottom)
            rows_.Paint(static_cast<int>(upper), static_cast<int>(x0), static_cast<int>(x1), f.color);
        // In an odd height the last pair is a single row, which must not be painted twice.
        if (lower != upper && lower >= area.top && lower < area.bottom)
            rows_.Paint(static_cast<int>(lower), static_cast<int>(x0), static_cast<int>(x1), f.color);
    }
}

}  // namespace platform::raster
