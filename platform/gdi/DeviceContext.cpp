#include "gdi/DeviceContext.h"

#include "gdi/Compositor.h"
#include "gdi/RectList.h"
#include "user/WindowManager.h"

namespace platform {

DeviceContext::DeviceContext(HWND window, bool whole) : hwnd(window), wholeWindow(whole) {}

void DeviceContext::LimitTo(const RECT& rect) {
    limited_ = true;
    limit_ = rect;
    clipVersion_ = 0;
}

void DeviceContext::RefreshClip() {
    WindowManager& wm = WindowManager::Get();
    clipVersion_ = wm.GeometryVersion();
    clip_.clear();
    Window* w = wm.Find(hwnd);
    if (!w) return;
    if (wm.IsDesktop(hwnd)) {
        Pixels& desktop = Compositor::Get().Desktop();
        clip_.push_back({0, 0, desktop.width, desktop.height});
    } else {
        ScreenRect area = wholeWindow ? wm.WindowRectOnScreen(hwnd) : wm.ClientRectOnScreen(hwnd);
        clip_.push_back(area);
        // Inside every ancestor's client area, and under no sibling above it on the way up.
        for (HWND cur = hwnd;;) {
            Window* c = wm.Find(cur);
            if (!c || !c->IsChild() || !c->parent) break;
            Window* parent = wm.Find(c->parent);
            if (!parent) break;
            ClipRects(clip_, wm.ClientRectOnScreen(c->parent));
            for (HWND sibling : parent->children) {
                if (sibling == cur) break;
                Window* s = wm.Find(sibling);
                // A transparent sibling (a group box) lets what lies under it show through.
                if (s && (s->style & WS_VISIBLE) && !(s->exStyle & WS_EX_TRANSPARENT))
                    SubtractRect(clip_, wm.WindowRectOnScreen(sibling));
            }
            cur = c->parent;
        }
        if ((w->style & WS_CLIPCHILDREN) && !wholeWindow)
            for (HWND child : w->children) {
                Window* c = wm.Find(child);
                if (c && (c->style & WS_VISIBLE)) SubtractRect(clip_, wm.WindowRectOnScreen(child));
            }
        if (limited_) {
            ScreenRect client = wm.ClientRectOnScreen(hwnd);
            ClipRects(clip_, {client.left + limit_.left, client.top + limit_.top, client.left + limit_.right,
                              client.top + limit_.bottom});
        }
        // To the coordinates of the top-level window's surface, and inside it: a window
        // larger than the screen has a surface of the screen's size.
        HWND topHandle = wm.TopLevelOf(hwnd);
        ScreenRect top = wm.WindowRectOnScreen(topHandle);
        for (ScreenRect& r : clip_) r = {r.left - top.left, r.top - top.top, r.right - top.left, r.bottom - top.top};
        const Window* topWindow = wm.Find(topHandle);
        const Pixels* surface = topWindow ? topWindow->surface.get() : nullptr;
        ClipRects(clip_, {0, 0, surface ? surface->width : 0, surface ? surface->height : 0});
    }
}

bool DeviceContext::Resolve(Target& target) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w) return false;
    if (clipVersion_ != wm.GeometryVersion()) RefreshClip();
    if (wm.IsDesktop(hwnd)) {
        target.surface = &Compositor::Get().Desktop();
        target.originX = target.originY = target.screenX = target.screenY = 0;
    } else {
        HWND topHandle = wm.TopLevelOf(hwnd);
        Window* top = wm.Find(topHandle);
        if (!top || !top->surface) return false;
        target.surface = top->surface.get();
        ScreenRect topRect = wm.WindowRectOnScreen(topHandle);
        ScreenRect area = wholeWindow ? wm.WindowRectOnScreen(hwnd) : wm.ClientRectOnScreen(hwnd);
        target.originX = area.left - topRect.left;
        target.originY = area.top - topRect.top;
        target.screenX = topRect.left;
        target.screenY = topRect.top;
    }
    target.clip = &clip_;
    target.bounds = BoundsOf(clip_);
    return !clip_.empty();
}

raster::IntPoint DeviceContext::ToDevice(int x, int y) const {
    if (mapMode == MM_TEXT) return {x - windowOrg.x + viewportOrg.x, y - windowOrg.y + viewportOrg.y};
    int64_t dx = static_cast<int64_t>(x - windowOrg.x) * viewportExt.x / windowExt.x + viewportOrg.x;
    int64_t dy = static_cast<int64_t>(y - windowOrg.y) * viewportExt.y / windowExt.y + viewportOrg.y;
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

raster::IntPoint DeviceContext::ToSurface(const Target& target, int x, int y) const {
    raster::IntPoint p = ToDevice(x, y);
    return {p.x + target.originX, p.y + target.originY};
}

void DeviceContext::Touched(const Target& target, const ScreenRect& area) const {
    ScreenRect r = IntersectRects(area, target.bounds);
    if (r.empty()) return;
    Compositor::Get().Dirty({r.left + target.screenX, r.top + target.screenY, r.right + target.screenX,
                             r.bottom + target.screenY});
}

}  // namespace platform
