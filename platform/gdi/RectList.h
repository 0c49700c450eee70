// Clip areas as lists of disjoint rectangles.
#pragma once

#include <algorithm>
#include <vector>

#include "gdi/Pixels.h"

namespace platform {

inline ScreenRect IntersectRects(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
// Cuts hole out of every rectangle of the list; the pieces stay disjoint.
void SubtractRect(std::vector<ScreenRect>& rects, const ScreenRect& hole);
// Keeps only what lies inside bound.
void ClipRects(std::vector<ScreenRect>& rects, const ScreenRect& bound);
ScreenRect BoundsOf(const std::vector<ScreenRect>& rects);

}  // namespace platform
