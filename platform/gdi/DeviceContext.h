// A device context: where a window's drawing goes (its top-level window's surface, at the
// window's client origin, clipped to what of the window shows) and the drawing state:
// selected objects, colours, mapping mode and current position.
#pragma once

#include <vector>

#include "drivers/Driver.h"
#include "gdi/Raster.h"
#include "winapi.h"

namespace platform {

class DeviceContext {
public:
    DeviceContext() = default;
    DeviceContext(HWND hwnd, bool wholeWindow);

    // Where drawing goes at this moment.
    struct Target {
        Pixels* surface = nullptr;
        int originX = 0, originY = 0;  // device point (0, 0) on the surface
        int screenX = 0, screenY = 0;  // surface pixel (0, 0) on the screen
        const std::vector<ScreenRect>* clip = nullptr;  // surface coordinates, disjoint
        ScreenRect bounds;                                // of clip
    };
    // False when the window is gone or nothing of it can be drawn: the call then draws
    // nothing and fails harmlessly.
    bool Resolve(Target& target);

    // Logical coordinates to device coordinates (relative to the window's client area).
    raster::IntPoint ToDevice(int x, int y) const;
    // Logical coordinates to surface pixels.
    raster::IntPoint ToSurface(const Target& target, int x, int y) const;
    // The surface area (surface coordinates) that a drawing call may have changed; tells
    // the compositor.
    void Touched(const Target& target, const ScreenRect& area) const;

    // Limits drawing to rect (client coordinates) besides the visible area: BeginPaint's
    // update area.
    void LimitTo(const RECT& rect);

    HWND hwnd = 0;
    bool wholeWindow = false;
    HGDIOBJ pen = 0, brush = 0, font = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int16_t bkMode = OPAQUE;
    int16_t polyFillMode = ALTERNATE;
    int16_t mapMode = MM_TEXT;
    POINT windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
    POINT position{0, 0};

private:
    void RefreshClip();
    std::vector<ScreenRect> clip_;
    uint32_t clipVersion_ = 0;
    bool limited_ = false;
    RECT limit_{};
};

}  // namespace platform
