// The arithmetic of the screen's shape: the saver's screen over several monitors, and the
// whole factor by which the desktop window is enlarged on a large display.
#pragma once

#include <vector>

#include "drivers/Driver.h"

namespace platform {

// The smallest rectangle holding every monitor; empty when there is none.
ScreenRect UnionOfDisplays(const std::vector<ScreenRect>& displays);

// What the saver covers, and the monitors it tells the platform of.
struct ScreenLayout {
    ScreenRect covered;                // in display coordinates
    std::vector<ScreenRect> monitors;  // in the covered area's coordinates
};

// The layout from every list of heads that a display server keeps: its displays (RandR's
// outputs), Xinerama's heads and the root window's area. A server may leave heads out of
// one list (two Xinerama heads that RandR reports as one output), so the union of all is
// covered. The monitors are Xinerama's heads when it lists any, else the displays.
ScreenLayout LayoutOfHeads(const std::vector<ScreenRect>& displays, const std::vector<ScreenRect>& heads,
                           const ScreenRect& root);

// The largest whole factor at which a window of contentW x contentH takes at most two thirds
// of the display's width and of its height; at least 1, so a small display shows the
// desktop unscaled. 1920x1080 gives 1 for 640x480, 2560x1440 gives 2, 3840x2160 gives 3.
int DesktopScale(int displayW, int displayH, int contentW, int contentH);

// Clips rect to a width x height screen; the result may be empty.
ScreenRect ClipToScreen(const ScreenRect& rect, int width, int height);

}  // namespace platform
