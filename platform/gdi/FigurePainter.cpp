#include "gdi/FigurePainter.h"

#include <algorithm>

#include "gdi/RasterClip.h"
#include "gdi/RasterEllipseRows.h"

namespace platform::raster {

// Each row is painted on its own, from its last figure to its first. While the pixels that
// its figures have decided so far form one run, as in a sphere's row (each disc round the
// smaller ones), an earlier figure adds at most a piece on each side of it; only a row
// whose decided pixels come apart takes the general way, with a list of runs.
void FigurePainter::Paint(Pixels& surface, const std::vector<Figure>& figures, const ScreenRect& clip) {
    ScreenRect reach{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Figure& f : figures)
        if (!f.box.empty())
            reach = {std::min(reach.left, f.box.left), std::min(reach.top, f.box.top),
                     std::max(reach.right, f.box.right), std::max(reach.bottom, f.box.bottom)};
    const ScreenRect area = detail::Intersect(reach, detail::Writable(surface, clip));
    if (area.empty()) return;
    figures_.clear();
    spans_.clear();
    for (const Figure& f : figures) {
        if (f.box.empty()) continue;
        const ScreenRect r = detail::Intersect(f.box, area);
        if (r.empty()) continue;
        if (f.kind == Figure::Ellipse) {
            AddEllipse(f, area);
            continue;
        }
        figures_.push_back({r.top, r.bottom, 0, 0, 0, spans_.size(), true, f.color});
        spans_.push_back({r.left, r.right - 1});
    }
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = detail::Row(surface, y);
        detail::Run decided{1, 0};  // empty until a figure meets the row
        for (size_t i = figures_.size(); i-- > 0;) {
            const Rows& f = figures_[i];
            if (y < f.top || y >= f.bottom) continue;
            const detail::Run s = spans_[f.Index(y)];
            if (s.from > s.to) continue;
            if (decided.from > decided.to) {
                detail::Fill(row, s.from, s.to, f.color);
                decided = s;
                continue;
            }
            if (s.from > decided.to + 1 || s.to < decided.from - 1) {
                PaintScattered(row, y, i, decided);
                break;
            }
            detail::Fill(row, s.from, decided.from - 1, f.color);
            detail::Fill(row, decided.to + 1, s.to, f.color);
            decided = {std::min(s.from, decided.from), std::max(s.to, decided.to)};
        }
    }
}

// Row y from figure on, down to the first, once the decided run and the figure's span lie
// apart.
void FigurePainter::PaintScattered(uint32_t* row, int y, size_t figure, detail::Run decided) {
    decided_.assign(1, decided);
    for (size_t i = figure + 1; i-- > 0;) {
        const Rows& f = figures_[i];
        if (y < f.top || y >= f.bottom) continue;
        const detail::Run s = spans_[f.Index(y)];
        if (s.from <= s.to) detail::PaintAround(decided_, row, s.from, s.to, f.color);
    }
}

// Row top + t and row bottom - 1 - t of an ellipse have the same span: each pair is worked
// out once, walking from the rows farthest from the centre inwards, where each row's reach
// follows from the last one's in a step or two.
void FigurePainter::AddEllipse(const Figure& f, const ScreenRect& area) {
    const ScreenRect& box = f.box;
    const ScreenRect inside = detail::Intersect(box, area);
    const int64_t half = (int64_t{box.bottom} - box.top + 1) / 2;
    // The pairs whose upper row lies in the area, and those whose lower row does.
    const int64_t upperFrom = std::max<int64_t>(int64_t{area.top} - box.top, 0);
    const int64_t upperTo = std::min<int64_t>(int64_t{area.bottom} - box.top, half);
    const int64_t lowerFrom = std::max<int64_t>(int64_t{box.bottom} - area.bottom, 0);
    const int64_t lowerTo = std::min<int64_t>(int64_t{box.bottom} - area.top, half);
    int64_t from = upperFrom < upperTo ? upperFrom : lowerFrom, to = upperFrom < upperTo ? upperTo : lowerTo;
    if (upperFrom < upperTo && lowerFrom < lowerTo) {
        from = std::min(upperFrom, lowerFrom);
        to = std::max(upperTo, lowerTo);
    }
    figures_.push_back({inside.top, inside.bottom, box.top, box.bottom, from, spans_.size(), false, f.color});
    const detail::EllipseRows rows(box);
    int64_t reach = -1;
    for (int64_t t = from; t < to; ++t) {
        const uint64_t limit = rows.Limit(box.top + t);
        reach = t == from ? rows.Reach(limit) : rows.Grow(reach, limit);
        int64_t x0, x1;
        if (!rows.Ends(reach, x0, x1)) {
            spans_.push_back({1, 0});
            continue;
        }
        x0 = std::max<int64_t>(x0, area.left);
        x1 = std::min<int64_t>(x1, area.right - 1);
        spans_.push_back(x0 > x1 ? detail::Run{1, 0} : detail::Run{static_cast<int>(x0), static_cast<int>(x1)});
    }
}

}  // namespace platform::raster
