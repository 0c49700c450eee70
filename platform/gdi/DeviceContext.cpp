/*
 * Maps logical points to device points and reports changed areas to the target, cut to the bounds
 * that Resolve obtained.
 */
#include "gdi/DeviceContext.h"

#include "gdi/FigureRun.h"
#include "gdi/RectList.h"

namespace platform {

bool DeviceContext::Resolve(Target& target) {
    // Runs even when this context then fails to resolve.
    FlushPendingDrawing();
    return ResolveKeepingFigures(target);
}

raster::IntPoint DeviceContext::Scaled(int x, int y) const {
    // Multiplies before dividing, in 64 bits; division truncates toward zero, so with window
    // extent 3 and viewport extent 2, offsets 1 and -1 both give 0.
    int64_t dx = static_cast<int64_t>(x - windowOrg.x) * viewportExt.x / windowExt.x + viewportOrg.x;
    int64_t dy = static_cast<int64_t>(y - windowOrg.y) * viewportExt.y / windowExt.y + viewportOrg.y;
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

void DeviceContext::Touched(const Target& target, const ScreenRect& area) const {
    ScreenRect r = IntersectRects(area, target.bounds);
    if (!r.empty() && target_) target_->Touched(r);
}

void DeviceContext::Filled(const Target& target, const ScreenRect& area, uint32_t colour) const {
    // With a single clip rectangle, bounds equals it, so the cut area is exactly what was filled.
    ScreenRect r = IntersectRects(area, target.bounds);
    if (!r.empty() && target_) target_->Filled(r, colour);
}

}  // namespace platform
