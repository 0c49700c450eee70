// A device context: the drawing state (selected objects, colours, mapping mode and current
// position) and the target it draws into, which the layer that made it resolves into a
// surface, an origin and a clip.
#pragma once

#include <memory>

#include "gdi/DcTarget.h"
#include "gdi/Raster.h"
#include "winapi.h"

namespace platform {

class DeviceContext {
public:
    using Target = DcTarget::View;

    DeviceContext() = default;
    explicit DeviceContext(std::unique_ptr<DcTarget> target) : target_(std::move(target)) {}

    // Where drawing goes at this moment; false when nothing can be drawn. The figures that
    // any context holds back are painted first, so that what the caller draws or reads
    // comes after them.
    bool Resolve(Target& target);
    // The same, for a figure that joins the figures held back: they stay held.
    bool ResolveKeepingFigures(Target& target) { return target_ && target_->Resolve(target); }
    // What the context draws into, for the layer that made it.
    DcTarget* Destination() const { return target_.get(); }

    // Logical coordinates to device coordinates (relative to the target's origin).
    raster::IntPoint ToDevice(int x, int y) const {
        if (mapMode == MM_TEXT) return {x - windowOrg.x + viewportOrg.x, y - windowOrg.y + viewportOrg.y};
        return Scaled(x, y);
    }
    // Logical coordinates to surface pixels.
    raster::IntPoint ToSurface(const Target& target, int x, int y) const {
        raster::IntPoint p = ToDevice(x, y);
        return {p.x + target.originX, p.y + target.originY};
    }
    // The surface area (surface coordinates) that a drawing call may have changed.
    void Touched(const Target& target, const ScreenRect& area) const;
    // area was filled with colour, all of it inside the target's one clip rectangle.
    void Filled(const Target& target, const ScreenRect& area, uint32_t colour) const;

    HGDIOBJ pen = 0, brush = 0, font = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int16_t bkMode = OPAQUE;
    int16_t polyFillMode = ALTERNATE;
    int16_t mapMode = MM_TEXT;
    POINT windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
    POINT position{0, 0};

private:
    raster::IntPoint Scaled(int x, int y) const;
    std::unique_ptr<DcTarget> target_;
};

}  // namespace platform
