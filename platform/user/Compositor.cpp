#include "user/Compositor.h"

#include <algorithm>

#include "gdi/Colors.h"
#include "gdi/FigureRun.h"
#include "gdi/Raster.h"
#include "kernel/Current.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

bool Touches(const ScreenRect& a, const ScreenRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Pixels Plain(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.data.assign(static_cast<size_t>(width) * height, ToXrgb(GetSysColor(COLOR_BACKGROUND)));
    return p;
}

// Copies what fits of from into to, top-left aligned.
void CopyOverlap(const Pixels& from, Pixels& to) {
    if (from.data.size() < static_cast<size_t>(from.width) * from.height) return;
    raster::Blit(to, 0, 0, from, {0, 0, from.width, from.height}, {0, 0, to.width, to.height});
}

// More pending areas than this are merged into one: composing a little too much is
// cheaper than keeping a long list.
constexpr size_t kMaxDirty = 16;

}  // namespace

Compositor& Compositor::Get() { return Current<Compositor>::Get(); }

void Compositor::Start(Driver& driver) {
    driver_ = &driver;
    int width = 0, height = 0;
    driver.ScreenSize(width, height);
    desktop_ = Plain(std::max(width, 0), std::max(height, 0));
    CopyOverlap(driver.InitialPicture(), desktop_);
    screen_ = desktop_;
    dirty_.clear();
    DirtyAll();  // the driver shows the whole screen once
}

void Compositor::Resize(int width, int height) {
    FlushPendingDrawing();  // the desktop's figures go into the picture that is kept
    Pixels desktop = Plain(std::max(width, 0), std::max(height, 0));
    CopyOverlap(desktop_, desktop);
    desktop_ = std::move(desktop);
    screen_ = desktop_;
    dirty_.clear();
    DirtyAll();
}

void Compositor::Dirty(const ScreenRect& rect) {
    ScreenRect r = Intersect(rect, {0, 0, screen_.width, screen_.height});
    if (r.empty()) return;
    // Most drawing lands inside an area already pending (the discs of one sphere): that
    // check comes first and costs one comparison per pending area.
    for (const ScreenRect& d : dirty_)
        if (Contains(d, r)) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < dirty_.size(); ++i) {
            if (Touches(dirty_[i], r)) {
                r = Union(r, dirty_[i]);
                dirty_.erase(dirty_.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    dirty_.push_back(r);
    if (dirty_.size() > kMaxDirty) {
        ScreenRect all = dirty_[0];
        for (const ScreenRect& d : dirty_) all = Union(all, d);
        dirty_.assign(1, all);
    }
}

void Compositor::Compose(const ScreenRect& rect) {
    WindowManager& wm = WindowManager::Get();
    const std::vector<HWND>& tops = wm.TopLevels();
    auto shows = [&wm](HWND hwnd) {
        Window* w = wm.Find(hwnd);
        return w && (w->style & WS_VISIBLE) && w->surface;
    };
    // The topmost window that covers the whole area hides everything under it, the
    // desktop included: start there.
    size_t lowest = tops.size();
    for (size_t i = 0; i < tops.size(); ++i) {
        if (shows(tops[i]) && Contains(wm.WindowRectOnScreen(tops[i]), rect)) {
            lowest = i;
            break;
        }
    }
    if (lowest == tops.size()) raster::Blit(screen_, rect.left, rect.top, desktop_, rect, rect);
    for (size_t i = std::min(lowest + 1, tops.size()); i-- > 0;) {
        if (!shows(tops[i])) continue;
        ScreenRect at = wm.WindowRectOnScreen(tops[i]);
        ScreenRect area = Intersect(at, rect);
        if (area.empty()) continue;
        ScreenRect source{area.left - at.left, area.top - at.top, area.right - at.left, area.bottom - at.top};
        raster::Blit(screen_, area.left, area.top, *wm.Find(tops[i])->surface, source, area);
    }
}

void Compositor::PresentDirty() {
    FlushPendingDrawing();
    std::vector<ScreenRect> pending;
    pending.swap(dirty_);
    for (const ScreenRect& r : pending) {
        Compose(r);
        if (driver_) driver_->Present(screen_, r);
    }
}

Pixels Compositor::Capture(const ScreenRect& rect) {
    FlushPendingDrawing();
    std::vector<ScreenRect> pending = dirty_;
    for (const ScreenRect& r : pending) Compose(r);
    Pixels out = Plain(std::max(rect.right - rect.left, 0), std::max(rect.bottom - rect.top, 0));
    ScreenRect source = Intersect(rect, {0, 0, screen_.width, screen_.height});
    if (!source.empty())
        raster::Blit(out, source.left - rect.left, source.top - rect.top, screen_, source, {0, 0, out.width, out.height});
    return out;
}

}  // namespace platform
