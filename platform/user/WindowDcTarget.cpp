/*
 * Works out where drawing for one window lands: the surface, the origin within it, and the
 * rectangles left visible. Resolve hands out the cached view and has Refresh rebuild it when the
 * window manager's geometry version has moved on. The clip is computed in screen coordinates and
 * then shifted to those of the top-level window's surface. Touched and Filled go the other way and
 * report to the compositor in screen coordinates.
 */
#include "user/WindowDcTarget.h"

#include "gdi/RectList.h"
#include "user/Compositor.h"
#include "user/WindowManager.h"

namespace platform {

void WindowDcTarget::LimitTo(const RECT& rect) {
    limited_ = true;
    limit_ = rect;
    // Zero has to differ from the current geometry version; otherwise the next Resolve would keep
    // the clip made without this limit.
    version_ = 0;
}

void WindowDcTarget::RefreshClip() {
    WindowManager& wm = WindowManager::Get();
    clip_.clear();
    Window* w = wm.Find(hwnd_);
    if (!w) return;
    if (wm.IsDesktop(hwnd_)) {
        clip_.push_back({0, 0, Compositor::Get().Width(), Compositor::Get().Height()});
    } else {
        ScreenRect area = wholeWindow_ ? wm.WindowRectOnScreen(hwnd_) : wm.ClientRectOnScreen(hwnd_);
        clip_.push_back(area);
        // Inside every ancestor's client area, and under no sibling above it on the way up.
        for (HWND cur = hwnd_;;) {
            Window* c = wm.Find(cur);
            if (!c || !c->IsChild() || !c->parent) break;
            Window* parent = wm.Find(c->parent);
            if (!parent) break;
            ClipRects(clip_, wm.ClientRectOnScreen(c->parent));
            for (HWND sibling : parent->children) {
                // Children are listed topmost first, so those after cur lie beneath it and hide
                // nothing.
                if (sibling == cur) break;
                Window* s = wm.Find(sibling);
                // A transparent sibling (a group box) lets what lies under it show through.
                if (s && (s->style & WS_VISIBLE) && !(s->exStyle & WS_EX_TRANSPARENT))
                    SubtractRect(clip_, wm.WindowRectOnScreen(sibling));
            }
            // One level up, the parent's own siblings can cover this window as well.
            cur = c->parent;
        }
        // A whole-window target keeps its children's area even with WS_CLIPCHILDREN.
        if ((w->style & WS_CLIPCHILDREN) && !wholeWindow_)
            for (HWND child : w->children) {
                Window* c = wm.Find(child);
                if (c && (c->style & WS_VISIBLE)) SubtractRect(clip_, wm.WindowRectOnScreen(child));
            }
        if (limited_) {
            // limit_ is in client coordinates, also when the target covers the whole window.
            ScreenRect client = wm.ClientRectOnScreen(hwnd_);
            ClipRects(clip_, {client.left + limit_.left, client.top + limit_.top, client.left + limit_.right,
                              client.top + limit_.bottom});
        }
        // To the coordinates of the top-level window's surface, and inside it: a window
        // larger than the screen has a surface of the screen's size.
        HWND topHandle = wm.TopLevelOf(hwnd_);
        ScreenRect top = wm.WindowRectOnScreen(topHandle);
        // With the top-level window at (100, 50), (120, 70, 200, 150) becomes (20, 20, 100, 100).
        for (ScreenRect& r : clip_) r = {r.left - top.left, r.top - top.top, r.right - top.left, r.bottom - top.top};
        const Window* topWindow = wm.Find(topHandle);
        const Pixels* surface = topWindow ? topWindow->surface.get() : nullptr;
        // Without a surface the bounds are empty, so nothing stays visible.
        ClipRects(clip_, {0, 0, surface ? surface->width : 0, surface ? surface->height : 0});
    }
}

void WindowDcTarget::Refresh() {
    WindowManager& wm = WindowManager::Get();
    version_ = wm.GeometryVersion();
    RefreshClip();
    view_ = View{};
    // The view points at clip_ itself, so views handed out share it and must not outlive this
    // object.
    view_.clip = &clip_;
    view_.bounds = BoundsOf(clip_);
    screenX_ = screenY_ = 0;
    // Stays false if the function returns early for want of a surface.
    drawable_ = false;
    if (!wm.IsDesktop(hwnd_)) {
        HWND topHandle = wm.TopLevelOf(hwnd_);
        Window* top = wm.Find(topHandle);
        if (!top || !top->surface) return;
        view_.surface = top->surface.get();
        ScreenRect topRect = wm.WindowRectOnScreen(topHandle);
        ScreenRect area = wholeWindow_ ? wm.WindowRectOnScreen(hwnd_) : wm.ClientRectOnScreen(hwnd_);
        // A client area at (104, 74) in a top-level window at (100, 50) has its origin at (4, 24).
        view_.originX = area.left - topRect.left;
        view_.originY = area.top - topRect.top;
        screenX_ = topRect.left;
        screenY_ = topRect.top;
    }
    drawable_ = !clip_.empty();
}

bool WindowDcTarget::Resolve(View& view) {
    WindowManager& wm = WindowManager::Get();
    if (!wm.Find(hwnd_)) return false;
    if (version_ != wm.GeometryVersion()) Refresh();
    view = view_;
    // The desktop's picture may be with the driver until it is asked for.
    if (wm.IsDesktop(hwnd_)) view.surface = &Compositor::Get().Desktop();
    // The view is filled in even when this is false, as for a fully covered window.
    return drawable_;
}

void WindowDcTarget::Touched(const ScreenRect& area) {
    Compositor::Get().Dirty({area.left + screenX_, area.top + screenY_, area.right + screenX_, area.bottom + screenY_});
}

void WindowDcTarget::Filled(const ScreenRect& area, uint32_t colour) {
    WindowManager& wm = WindowManager::Get();
    // The desktop, or a window already gone, has no top-level window to name, so the area is only
    // marked dirty.
    if (wm.IsDesktop(hwnd_) || !wm.Find(hwnd_)) return Touched(area);
    Compositor::Get().Filled(wm.TopLevelOf(hwnd_),
                             {area.left + screenX_, area.top + screenY_, area.right + screenX_, area.bottom + screenY_},
                             colour);
}

}  // namespace platform
