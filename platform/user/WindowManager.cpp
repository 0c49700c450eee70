/*
 * Keeps the windows in a handle table and links them by handle: children through their parent's
 * list, top-level windows through one front-to-back list. Add only stores a window; the caller
 * then links it, with InsertTopLevel or by appending to the parent's children. Screen positions
 * are not stored but worked out from the parent chain at each call. Adding, removing and
 * restacking raise the geometry version here, while code that writes a window's rect or style
 * directly has to call GeometryChanged itself.
 */
#include "user/WindowManager.h"

#include <algorithm>

#include "kernel/Current.h"
#include "user/NonClient.h"

namespace platform {

WindowManager& WindowManager::Get() { return Current<WindowManager>::Get(); }

WindowManager::WindowManager() {
    table_.Clear();
    topLevels_.clear();
    // Starts at 1 because a device context target uses 0 for "nothing resolved yet"; an equal
    // start would make its empty view look current.
    geometryVersion_ = 1;
    // The desktop is a window like the others for handles and drawing, but no one made it
    // and no one destroys it: it is not counted and it is never in the z-order.
    Window desktop;
    desktop.style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop.cls.name = "#32769";
    desktop_ = table_.Add(std::move(desktop));
    Find(desktop_)->handle = desktop_;
}

Window* WindowManager::Find(HWND hwnd) { return table_.Find(hwnd); }

HWND WindowManager::Add(Window window) {
    HWND hwnd = table_.Add(std::move(window));
    if (hwnd) Find(hwnd)->handle = hwnd;
    GeometryChanged();
    return hwnd;
}

// Unlinks only this window, from its parent's list and the z-order, before its entry goes. Its own
// children are left in the table, so DestroyWindow destroys them first.
void WindowManager::Remove(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || IsDesktop(hwnd)) return;
    if (Window* parent = Find(w->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), hwnd), topLevels_.end());
    table_.Remove(hwnd);
    GeometryChanged();
}

// Follows owners, not parents; the depth limit ends the walk even if the owners form a loop.
bool WindowManager::InTopmostBand(HWND hwnd) {
    for (int depth = 0; depth < 64; ++depth) {
        Window* w = Find(hwnd);
        if (!w) return false;
        if (w->exStyle & WS_EX_TOPMOST) return true;
        hwnd = w->owner;
    }
    return false;
}

void WindowManager::InsertTopLevel(HWND hwnd) {
    bool topmost = InTopmostBand(hwnd);
    auto at = topLevels_.begin();
    // With A topmost and B, C ordinary, a new ordinary D skips A and gives A, D, B, C; a topmost
    // one goes in at the very front.
    if (!topmost)
        while (at != topLevels_.end() && InTopmostBand(*at)) ++at;
    topLevels_.insert(at, hwnd);
    GeometryChanged();
}

void WindowManager::BringToTop(HWND hwnd) {
    auto it = std::find(topLevels_.begin(), topLevels_.end(), hwnd);
    if (it == topLevels_.end()) return;
    topLevels_.erase(it);
    InsertTopLevel(hwnd);
    // Owned windows stay above their owner: raise them after it, so they end on top.
    std::vector<HWND> owned;
    // Collected before any is raised, since each BringToTop rearranges the list being walked here.
    for (HWND other : topLevels_)
        if (other != hwnd && Find(other) && Find(other)->owner == hwnd) owned.push_back(other);
    // Backmost first: if P was above Q, Q is raised and then P, so P ends above Q again.
    for (auto o = owned.rbegin(); o != owned.rend(); ++o) BringToTop(*o);
}

HWND WindowManager::TopLevelOf(HWND hwnd) {
    for (int depth = 0; depth < 64; ++depth) {
        Window* w = Find(hwnd);
        if (!w) return 0;
        if (!w->IsChild() || !w->parent) return hwnd;
        hwnd = w->parent;
    }
    return 0;
}

bool WindowManager::IsAncestor(HWND ancestor, HWND hwnd) {
    Window* w = Find(hwnd);
    for (int depth = 0; w && w->IsChild() && depth < 64; ++depth) {
        if (w->parent == ancestor) return true;
        w = Find(w->parent);
    }
    return false;
}

bool WindowManager::IsShowing(HWND hwnd) {
    for (int depth = 0; depth < 64; ++depth) {
        Window* w = Find(hwnd);
        if (!w || !(w->style & WS_VISIBLE)) return false;
        if (!w->IsChild() || !w->parent) return true;
        hwnd = w->parent;
    }
    return false;
}

bool WindowManager::IsEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

ScreenRect WindowManager::WindowRectOnScreen(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return {};
    ScreenRect r{w->rect.left, w->rect.top, w->rect.right, w->rect.bottom};
    // A child's rect is relative to its parent's client area. With a parent at (100, 50) and
    // insets of 4 left and 20 top, a child at (10, 10) lands at (114, 80).
    if (w->IsChild() && w->parent) {
        ScreenRect origin = ClientRectOnScreen(w->parent);
        r.left += origin.left;
        r.right += origin.left;
        r.top += origin.top;
        r.bottom += origin.top;
    }
    return r;
}

ScreenRect WindowManager::ClientRectOnScreen(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return {};
    ScreenRect r = WindowRectOnScreen(hwnd);
    FrameInsets in = NonClientInsets(w->style, w->exStyle);
    r.left += in.left;
    r.top += in.top;
    // A window smaller than its frame gets an empty client area, never a negative one: width 5
    // with insets of 4 and 4 gives width 0.
    r.right = std::max(r.left, r.right - in.right);
    r.bottom = std::max(r.top, r.bottom - in.bottom);
    return r;
}

RECT WindowManager::ClientRect(HWND hwnd) {
    ScreenRect r = ClientRectOnScreen(hwnd);
    return {0, 0, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top)};
}

HWND WindowManager::WindowFromPoint(int x, int y) {
    auto inside = [x, y](const ScreenRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    for (HWND top : topLevels_) {
        Window* w = Find(top);
        if (!w || !(w->style & WS_VISIBLE) || !inside(WindowRectOnScreen(top))) continue;
        // A disabled top-level window still blocks the point; the windows behind it are not tried.
        if (w->style & WS_DISABLED) return 0;
        HWND hit = top;
        for (bool descended = true; descended;) {
            descended = false;
            // Children are stored front to back, so the first match is the uppermost one.
            for (HWND child : Find(hit)->children) {
                Window* c = Find(child);
                // A transparent child (a group box) leaves the mouse to the controls it frames.
                if (!c || !(c->style & WS_VISIBLE) || (c->exStyle & WS_EX_TRANSPARENT) ||
                    !inside(WindowRectOnScreen(child)))
                    continue;
                // Leaves descended false, which ends the search with the parent as the hit, even
                // if an enabled sibling lies beneath.
                if (c->style & WS_DISABLED) break;
                hit = child;
                descended = true;
                break;
            }
        }
        return hit;
    }
    return 0;
}

void WindowManager::AddTree(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    if (Window* w = Find(hwnd)) {
        std::vector<HWND> children = w->children;
        for (HWND child : children) AddTree(child, out);
    }
}

// The desktop is left out, as it is never in the top-level list.
std::vector<HWND> WindowManager::AllWindows() {
    std::vector<HWND> out;
    for (HWND top : topLevels_) AddTree(top, out);
    return out;
}

}  // namespace platform
