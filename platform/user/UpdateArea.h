// Update areas: what of a window needs painting, and whether its background needs erasing
// first. Each window keeps one rectangle, the bounds of everything invalidated.
#pragma once

#include "winapi.h"

namespace platform {

// rect in the window's client coordinates; nullptr: the whole client area. A parent
// without WS_CLIPCHILDREN paints over its children, so they are invalidated with it, and
// the frame of a child that the area touches is drawn again after the parent's paint.
void InvalidateWindow(HWND hwnd, const RECT* rect, bool erase);
// The part of the parent's client area that a child covers needs repainting (the child
// hid, moved or died).
void InvalidateUnder(HWND child);

}  // namespace platform
