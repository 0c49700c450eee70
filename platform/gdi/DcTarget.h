// Where a device context draws. The layer that hands the context out (for a window, the
// window manager) turns what it draws on into a surface, an origin and a clip; the drawing
// layer asks for them before each call and knows nothing of what they belong to.
#pragma once

#include <vector>

#include "gdi/Pixels.h"

namespace platform {

class DcTarget {
public:
    // Where drawing goes at this moment.
    struct View {
        Pixels* surface = nullptr;
        int originX = 0, originY = 0;                   // device point (0, 0) on the surface
        const std::vector<ScreenRect>* clip = nullptr;  // surface coordinates, disjoint
        ScreenRect bounds;                              // of clip
    };

    virtual ~DcTarget() = default;
    // False when nothing can be drawn (the owner is gone, nothing of it shows): the call
    // then draws nothing and fails harmlessly.
    virtual bool Resolve(View& view) = 0;
    // Drawing changed area (surface coordinates, inside the clip's bounds); the owner
    // tells whoever shows the surface.
    virtual void Touched(const ScreenRect& area) = 0;
    // Drawing made area (as for Touched) one colour: a fill that no clip cut up. The
    // owner may show it as a fill; by default it is a change like any other.
    virtual void Filled(const ScreenRect& area, uint32_t colour) { (void)colour, Touched(area); }
};

}  // namespace platform
