// The driver's screen took a new size, or new monitors.
#pragma once

namespace platform {

// The screen becomes width x height: the desktop keeps what fits, and every popup that
// covered the whole old screen covers the new one, so that no part of a grown screen is
// left showing the desktop under the saver.
void ChangeScreen(int width, int height);

}  // namespace platform
