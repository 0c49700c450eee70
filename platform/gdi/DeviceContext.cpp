#include "gdi/DeviceContext.h"

#include "gdi/FigureRun.h"
#include "gdi/RectList.h"

namespace platform {

bool DeviceContext::Resolve(Target& target) {
    FlushPendingDrawing();
    return ResolveKeepingFigures(target);
}

raster::IntPoint DeviceContext::ToDevice(int x, int y) const {
    if (mapMode == MM_TEXT) return {x - windowOrg.x + viewportOrg.x, y - windowOrg.y + viewportOrg.y};
    int64_t dx = static_cast<int64_t>(x - windowOrg.x) * viewportExt.x / windowExt.x + viewportOrg.x;
    int64_t dy = static_cast<int64_t>(y - windowOrg.y) * viewportExt.y / windowExt.y + viewportOrg.y;
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

raster::IntPoint DeviceContext::ToSurface(const Target& target, int x, int y) const {
    raster::IntPoint p = ToDevice(x, y);
    return {p.x + target.originX, p.y + target.originY};
}

void DeviceContext::Touched(const Target& target, const ScreenRect& area) const {
    ScreenRect r = IntersectRects(area, target.bounds);
    if (!r.empty() && target_) target_->Touched(r);
}

void DeviceContext::Filled(const Target& target, const ScreenRect& area, uint32_t colour) const {
    ScreenRect r = IntersectRects(area, target.bounds);
    if (!r.empty() && target_) target_->Filled(r, colour);
}

}  // namespace platform
