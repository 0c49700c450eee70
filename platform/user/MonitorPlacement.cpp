/*
 * Moves a window that would lie across monitors, or sit centred on the whole screen, to the middle
 * of the monitor with the pointer. The geometry works only on the rectangles passed in; the last
 * two functions feed it the driver's monitors, the cursor position and the compositor's size, read
 * afresh on each call. MonitorsOfScreen runs first, because MonitorHolding relies on its list
 * never being empty.
 */
#include "user/MonitorPlacement.h"

#include <algorithm>
#include <cstdlib>

#include "kernel/TaskState.h"
#include "user/Compositor.h"
#include "user/Cursor.h"

namespace platform {
namespace {

int Width(const ScreenRect& r) { return r.right - r.left; }
int Height(const ScreenRect& r) { return r.bottom - r.top; }

bool Within(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far the point lies outside the rectangle, along both axes together.
int Distance(const ScreenRect& r, int x, int y) {
    // The right edge is already outside, hence the + 1: with right at 640, x = 639 gives 0 and x =
    // 640 gives 1.
    int dx = x < r.left ? r.left - x : x >= r.right ? x - r.right + 1 : 0;
    int dy = y < r.top ? r.top - y : y >= r.bottom ? y - r.bottom + 1 : 0;
    return dx + dy;
}

}  // namespace

std::vector<ScreenRect> MonitorsOfScreen(const std::vector<ScreenRect>& reported, int width, int height) {
    std::vector<ScreenRect> monitors;
    for (const ScreenRect& m : reported) {
        ScreenRect clipped{std::max(m.left, 0), std::max(m.top, 0), std::min(m.right, width),
                           std::min(m.bottom, height)};
        if (!clipped.empty()) monitors.push_back(clipped);
    }
    // Keeps the list from being empty, which MonitorHolding needs to have an element to return.
    if (monitors.empty()) monitors.push_back({0, 0, std::max(width, 0), std::max(height, 0)});
    return monitors;
}

ScreenRect MonitorHolding(const std::vector<ScreenRect>& monitors, int x, int y) {
    // The first of equals wins, so where monitors overlap, as mirrored ones do, the one reported
    // earlier is taken.
    return *std::min_element(monitors.begin(), monitors.end(), [x, y](const ScreenRect& a, const ScreenRect& b) {
        return Distance(a, x, y) < Distance(b, x, y);
    });
}

ScreenRect PlaceOnOneMonitor(const ScreenRect& window, const std::vector<ScreenRect>& monitors, int pointerX,
                             int pointerY, int screenWidth, int screenHeight) {
    if (monitors.size() < 2) return window;
    ScreenRect target = MonitorHolding(monitors, pointerX, pointerY);
    int w = Width(window), h = Height(window);
    if (Within(window, target) || w > Width(target) || h > Height(target)) return window;
    long touched =
        std::count_if(monitors.begin(), monitors.end(), [&window](const ScreenRect& m) { return Overlaps(window, m); });
    // Centred with the truncating arithmetic a program uses: off by at most one pixel.
    bool centred = std::abs(window.left + window.right - screenWidth) <= 1 &&
                   std::abs(window.top + window.bottom - screenHeight) <= 1;
    // A window that touches one monitor stays as asked unless it is centred on the screen: with
    // three equal monitors side by side, a small centred dialog lies wholly on the middle one, yet
    // still moves to the pointer's.
    if (touched < 2 && !centred) return window;
    // Two 640 x 480 monitors side by side, a 300 x 200 window and the pointer on the right one: x
    // = 640 + 340 / 2 = 810, y = 0 + 280 / 2 = 140.
    int x = target.left + (Width(target) - w) / 2, y = target.top + (Height(target) - h) / 2;
    return {x, y, x + w, y + h};
}

ScreenRect PointersMonitor() {
    Compositor& screen = Compositor::Get();
    POINT pointer = Cursor::Get().Position();
    return MonitorHolding(MonitorsOfScreen(CurrentDriver().Monitors(), screen.Width(), screen.Height()), pointer.x,
                          pointer.y);
}

RECT PlaceOnPointersMonitor(const RECT& window) {
    Compositor& screen = Compositor::Get();
    std::vector<ScreenRect> monitors = MonitorsOfScreen(CurrentDriver().Monitors(), screen.Width(), screen.Height());
    POINT pointer = Cursor::Get().Position();
    ScreenRect placed = PlaceOnOneMonitor({window.left, window.top, window.right, window.bottom}, monitors, pointer.x,
                                          pointer.y, screen.Width(), screen.Height());
    return {static_cast<int16_t>(placed.left), static_cast<int16_t>(placed.top), static_cast<int16_t>(placed.right),
            static_cast<int16_t>(placed.bottom)};
}

}  // namespace platform
