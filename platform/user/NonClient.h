// The non-client frame of a window: how far in from the window rectangle its client area
// starts on each side, from the classic metrics (border 1, dialog frame 4, caption 20
// including the line under it).
#pragma once

#include "winapi.h"

namespace platform {

struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

FrameInsets NonClientInsets(DWORD style, DWORD exStyle);

}  // namespace platform
