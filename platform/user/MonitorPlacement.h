// Where top-level windows go on a screen shown by several monitors. A dialog centred on the
// whole screen would sit across the join between two of them; the platform puts such a
// window whole on the monitor that holds the pointer, as a window manager would.
#pragma once

#include <vector>

#include "drivers/Driver.h"
#include "winapi.h"

namespace platform {

// The reported monitors clipped to a width x height screen, those that show none of it
// left out; one that is the whole screen when none is left.
std::vector<ScreenRect> MonitorsOfScreen(const std::vector<ScreenRect>& reported, int width, int height);

// The monitor that holds the point, else the one nearest to it; monitors is not empty.
ScreenRect MonitorHolding(const std::vector<ScreenRect>& monitors, int x, int y);

// Where a top-level window asked for at window goes: centred on the pointer's monitor when
// it lies across a join, or when it is centred on the screen but not on that monitor; as
// asked when there is one monitor, when it does not fit on the pointer's, and otherwise.
ScreenRect PlaceOnOneMonitor(const ScreenRect& window, const std::vector<ScreenRect>& monitors, int pointerX,
                             int pointerY, int screenWidth, int screenHeight);

// The task's monitor that holds the pointer.
ScreenRect PointersMonitor();

// PlaceOnOneMonitor with the task's monitors, pointer and screen.
RECT PlaceOnPointersMonitor(const RECT& window);

}  // namespace platform
