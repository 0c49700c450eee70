/*
 * Cuts holes out of a list of rectangles, clips the list to a bound and finds the box around it;
 * the cutting and clipping rewrite the caller's list in place.
 */
#include "gdi/RectList.h"

#include <algorithm>

namespace platform {

void SubtractRect(std::vector<ScreenRect>& rects, const ScreenRect& hole) {
    if (hole.empty()) return;
    std::vector<ScreenRect> out;
    for (const ScreenRect& r : rects) {
        ScreenRect cut = IntersectRects(r, hole);
        if (cut.empty()) {
            out.push_back(r);
            continue;
        }
        // Bands above and below the hole, then the pieces left and right of it.
        if (r.top < cut.top) out.push_back({r.left, r.top, r.right, cut.top});
        if (cut.bottom < r.bottom) out.push_back({r.left, cut.bottom, r.right, r.bottom});
        // The side pieces span only the cut's rows, because the bands above and below already took
        // the full width. A hole inside a rectangle thus leaves four pieces, none overlapping.
        if (r.left < cut.left) out.push_back({r.left, cut.top, cut.left, cut.bottom});
        if (cut.right < r.right) out.push_back({cut.right, cut.top, r.right, cut.bottom});
    }
    rects.swap(out);
}

void ClipRects(std::vector<ScreenRect>& rects, const ScreenRect& bound) {
    for (ScreenRect& r : rects) r = IntersectRects(r, bound);
    // A rectangle outside bound has become empty or inverted by now, and goes.
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const ScreenRect& r) { return r.empty(); }), rects.end());
}

ScreenRect BoundsOf(const std::vector<ScreenRect>& rects) {
    if (rects.empty()) return {};
    ScreenRect b = rects[0];
    for (const ScreenRect& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

}  // namespace platform
