// Clip areas as lists of disjoint rectangles.
#pragma once

#include <vector>

#include "gdi/Pixels.h"

namespace platform {

ScreenRect IntersectRects(const ScreenRect& a, const ScreenRect& b);
// Cuts hole out of every rectangle of the list; the pieces stay disjoint.
void SubtractRect(std::vector<ScreenRect>& rects, const ScreenRect& hole);
// Keeps only what lies inside bound.
void ClipRects(std::vector<ScreenRect>& rects, const ScreenRect& bound);
ScreenRect BoundsOf(const std::vector<ScreenRect>& rects);

}  // namespace platform
