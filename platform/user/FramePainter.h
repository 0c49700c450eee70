// Draws the non-client frame of a window: the border, the modal dialog frame (a double
// line with the frame colour between), the caption with its title and the system-menu box.
#pragma once

#include "winapi.h"

namespace platform {

class FramePainter {
public:
    // Side of the system-menu box and height of the caption bar without its lower line.
    static constexpr int kBoxSize = 18;

    static void Paint(HWND hwnd);
    // The system-menu box in screen coordinates; empty when the window has none.
    static RECT SystemBoxOnScreen(HWND hwnd);
};

}  // namespace platform
