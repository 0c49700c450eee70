// The arithmetic of the screen's shape: the saver's screen over several monitors, and the
// whole factor by which the desktop window is enlarged on a large display.
#pragma once

#include <vector>

#include "drivers/Driver.h"

namespace platform {

// The smallest rectangle holding every monitor; empty when there is none.
ScreenRect UnionOfDisplays(const std::vector<ScreenRect>& displays);

// The largest whole factor at which a window of contentW x contentH takes at most two thirds
// of the display's width and of its height; at least 1, so a small display shows the
// desktop unscaled. 1920x1080 gives 1 for 640x480, 2560x1440 gives 2, 3840x2160 gives 3.
int DesktopScale(int displayW, int displayH, int contentW, int contentH);

// Clips rect to a width x height screen; the result may be empty.
ScreenRect ClipToScreen(const ScreenRect& rect, int width, int height);

}  // namespace platform
