// The windows of the task: the handle table, the tree, the z-order of top-level windows
// and the geometry questions that drawing and input ask.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/HandleTable.h"
#include "user/Window.h"

namespace platform {

class WindowManager {
public:
    static WindowManager& Get();
    WindowManager();

    Window* Find(HWND hwnd);
    // The live window that is not being torn down past WM_NCDESTROY.
    bool Exists(HWND hwnd) { return Find(hwnd) != nullptr; }
    HWND Add(Window window);
    void Remove(HWND hwnd);

    HWND Desktop() const { return desktop_; }
    bool IsDesktop(HWND hwnd) const { return hwnd != 0 && hwnd == desktop_; }

    // Top-level windows (the desktop not included), topmost first.
    const std::vector<HWND>& TopLevels() const { return topLevels_; }
    // Places a new top-level window at the top of its band.
    void InsertTopLevel(HWND hwnd);
    // Raises a top-level window to the top of its band, its owned windows above it.
    void BringToTop(HWND hwnd);
    // In the topmost band: WS_EX_TOPMOST, or owned by a window that is.
    bool InTopmostBand(HWND hwnd);

    // The top-level window whose surface a window draws into (itself when top-level).
    HWND TopLevelOf(HWND hwnd);
    bool IsAncestor(HWND ancestor, HWND hwnd);
    // Visible itself and every ancestor.
    bool IsShowing(HWND hwnd);
    bool IsEnabled(HWND hwnd);

    // Geometry in screen coordinates.
    ScreenRect WindowRectOnScreen(HWND hwnd);
    ScreenRect ClientRectOnScreen(HWND hwnd);
    // The client area in client coordinates: (0, 0) to its size.
    RECT ClientRect(HWND hwnd);

    // The window that mouse input at a screen point goes to: the deepest visible window
    // under it, stopping at a disabled child's parent; 0 over a disabled top-level window
    // or over no window of the task.
    HWND WindowFromPoint(int x, int y);

    // Rises whenever any window moves, appears, disappears, is restacked or dies; device
    // contexts recompute their clip when it has changed.
    uint32_t GeometryVersion() const { return geometryVersion_; }
    void GeometryChanged() { ++geometryVersion_; }

    // Windows in tree order, parents before their children, top-level windows topmost first.
    std::vector<HWND> AllWindows();

private:
    void AddTree(HWND hwnd, std::vector<HWND>& out);
    HandleTable<Window> table_{0x0100, 0x1F00};
    std::vector<HWND> topLevels_;
    HWND desktop_ = 0;
    uint32_t geometryVersion_ = 1;
};

}  // namespace platform
