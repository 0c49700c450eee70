// Pixel rules of the drawing primitives, on a 32-bit XRGB surface, each clipped to one
// rectangle. Device contexts translate, map and iterate over their clip rectangles; these
// routines only fill pixels.
//
// The rules, written once:
// - Rectangles and ellipses fill [left, right) x [top, bottom).
// - An ellipse is symmetric about both axes of its bounding box. Its outline, when drawn,
//   is the set of its own pixels that have a 4-neighbour outside it.
// - A line leaves out its last pixel.
// - A polygon fills by the even-odd (ALTERNATE) or nonzero (WINDING) rule, sampling pixel
//   centres.
//   Its points name pixels, as a line's do: the edges run through the centres of those
//   pixels, and a centre on an edge belongs to the polygon on the left and top edges only,
//   so polygons that share an edge neither overlap nor leave a gap. The outline, one-pixel
//   lines between consecutive points and back to the first, covers every corner.
#pragma once

#include <cstdint>

#include "gdi/Pixels.h"

namespace platform::raster {

struct IntPoint {
    int x = 0, y = 0;
};

enum class FillRule { Alternate, Winding };

void FillRect(Pixels& surface, const ScreenRect& rect, uint32_t color, const ScreenRect& clip);
void InvertRect(Pixels& surface, const ScreenRect& rect, const ScreenRect& clip);
// Fills the interior with fill (when hasFill) and the outline with outline (when hasOutline).
void Ellipse(Pixels& surface, const ScreenRect& box, bool hasFill, uint32_t fill, bool hasOutline, uint32_t outline,
             const ScreenRect& clip);
void Polygon(Pixels& surface, const IntPoint* points, int count, FillRule rule, bool hasFill, uint32_t fill,
             bool hasOutline, uint32_t outline, const ScreenRect& clip);
void Line(Pixels& surface, IntPoint from, IntPoint to, uint32_t color, const ScreenRect& clip);
// Copies src's rect (in src coordinates) to dest at (destX, destY), clipped to clip (dest coordinates).
void Blit(Pixels& dest, int destX, int destY, const Pixels& src, const ScreenRect& rect, const ScreenRect& clip);

}  // namespace platform::raster
