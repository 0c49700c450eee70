#include "user/NonClient.h"

namespace platform {

FrameInsets NonClientInsets(DWORD style, DWORD exStyle) {
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    int edge = 0;
    if (style & WS_BORDER) edge += 1;
    // A modal dialog frame is a thick double line; WS_DLGFRAME without a caption is one too.
    if ((exStyle & WS_EX_DLGMODALFRAME) || (!caption && (style & WS_DLGFRAME)))
        edge += 4;
    else if (style & WS_THICKFRAME)
        edge += 3;
    FrameInsets insets{edge, edge, edge, edge};
    if (caption) insets.top += 19;  // SM_CYCAPTION less the border line already counted
    return insets;
}

}  // namespace platform
