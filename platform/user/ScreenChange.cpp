/*
 * Resizes the screen, then stretches the popups that matched its old bounds exactly; other windows
 * keep their place.
 */
#include "user/ScreenChange.h"

#include <vector>

#include "user/Compositor.h"
#include "user/WindowManager.h"

namespace platform {

void ChangeScreen(int width, int height) {
    Compositor& screen = Compositor::Get();
    // Taken before Resize, after which the compositor no longer knows the old size that the popups
    // are compared with.
    RECT old{0, 0, static_cast<int16_t>(screen.Width()), static_cast<int16_t>(screen.Height())};
    screen.Resize(width, height);
    WindowManager& wm = WindowManager::Get();
    // A copy: a window that moves may make or end others.
    std::vector<HWND> tops = wm.TopLevels();
    for (HWND hwnd : tops) {
        Window* w = wm.Find(hwnd);
        if (!w || !(w->style & WS_POPUP)) continue;
        if (w->rect.left != old.left || w->rect.top != old.top || w->rect.right != old.right ||
            w->rect.bottom != old.bottom)
            continue;
        MoveWindow(hwnd, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), TRUE);
    }
}

}  // namespace platform
