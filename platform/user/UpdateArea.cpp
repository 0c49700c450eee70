/*
 * Records what has to be painted without painting anything. InvalidateWindow widens the window's
 * update rectangle and passes the area down to its children; InvalidateUnder starts the same walk
 * at a child's parent.
 */
#include "user/UpdateArea.h"

#include <algorithm>

#include "user/NonClient.h"
#include "user/WindowManager.h"

namespace platform {

void InvalidateWindow(HWND hwnd, const RECT* rect, bool erase) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || wm.IsDesktop(hwnd)) return;
    RECT client = wm.ClientRect(hwnd);
    RECT r = client;
    if (rect) IntersectRect(&r, rect, &client);
    if (IsRectEmpty(&r)) return;
    if (w->updatePending) {
        // The bounds of both areas: (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0, 60, 60), and
        // this merged area is what the children receive.
        r = {std::min(r.left, w->update.left), std::min(r.top, w->update.top), std::max(r.right, w->update.right),
             std::max(r.bottom, w->update.bottom)};
    }
    w->update = r;
    w->updatePending = true;
    w->updateErase = w->updateErase || erase;
    if (w->style & WS_CLIPCHILDREN) return;
    ScreenRect origin = wm.ClientRectOnScreen(hwnd);
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (Window* cw = wm.Find(child)) {
            // Only a child with a non-client frame needs the mark. Its rect is in this window's
            // client coordinates, so it compares with r directly.
            FrameInsets in = NonClientInsets(cw->style, cw->exStyle);
            RECT under;
            if ((in.left || in.top || in.right || in.bottom) && IntersectRect(&under, &r, &cw->rect))
                cw->framePending = true;
        }
        ScreenRect c = wm.ClientRectOnScreen(child);
        RECT inChild{
            static_cast<int16_t>(r.left + origin.left - c.left), static_cast<int16_t>(r.top + origin.top - c.top),
            static_cast<int16_t>(r.right + origin.left - c.left), static_cast<int16_t>(r.bottom + origin.top - c.top)};
        // With client origins at x 100 and 130, left 40 becomes 10. The call clips to the child
        // and stops where nothing overlaps.
        InvalidateWindow(child, &inChild, erase);
    }
}

void InvalidateUnder(HWND child) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(child);
    if (!w || !w->IsChild() || !w->parent) return;
    RECT r = w->rect;
    InvalidateWindow(w->parent, &r, true);
}

}  // namespace platform
