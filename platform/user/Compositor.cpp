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
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool Touches(const ScreenRect& a, const ScreenRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) { return !Intersect(a, b).empty(); }

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

ScreenRect Shifted(const ScreenRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// memory, when given, lends the pixels' memory.
Pixels Plain(int width, int height, PixelMemory* memory = nullptr) {
    Pixels p{width, height, PixelData(PixelAllocator<uint32_t>(memory))};
    p.data.assign(static_cast<size_t>(width) * height, ToXrgb(GetSysColor(COLOR_BACKGROUND)));
    return p;
}

// Copies what fits of from into to, top-left aligned.
void CopyOverlap(const Pixels& from, Pixels& to) {
    if (from.data.size() < static_cast<size_t>(from.width) * from.height) return;
    raster::Blit(to, 0, 0, from, {0, 0, from.width, from.height}, {0, 0, to.width, to.height});
}

bool Shows(WindowManager& wm, HWND hwnd) {
    Window* w = wm.Find(hwnd);
    return w && (w->style & WS_VISIBLE) && w->surface;
}

// More pending areas than this are merged into one: composing a little too much is
// cheaper than keeping a long list.
constexpr size_t kMaxDirty = 16;
// Fills remembered at once; the saver's clear is one.
constexpr size_t kMaxSolids = 4;

}  // namespace

Compositor& Compositor::Get() { return Current<Compositor>::Get(); }

void Compositor::Start(Driver& driver) {
    driver_ = &driver;
    int width = 0, height = 0;
    driver.ScreenSize(width, height);
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    desktop_ = DesktopFromDriver();
    desktopTaken_ = false;
    screen_ = {};
    dirty_.clear();
    solids_.clear();
    DirtyAll();  // the driver shows the whole screen once
}

void Compositor::Resize(int width, int height) {
    FlushPendingDrawing();  // the desktop's figures go into the picture that is kept
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A desktop that a window took stays with the driver until it is needed.
    if ((width != width_ || height != height_) && !desktopTaken_) {
        Pixels desktop = Plain(width, height, ScreenMemory());
        CopyOverlap(desktop_, desktop);
        desktop_ = std::move(desktop);
    }
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
    }
    screen_ = {};
    dirty_.clear();
    solids_.clear();
    DirtyAll();
}

PixelMemory* Compositor::ScreenMemory() const { return driver_ ? driver_->ScreenMemory() : nullptr; }

Pixels Compositor::DesktopFromDriver() {
    // The driver's picture of the whole screen becomes the desktop as it is: a second
    // whole-screen buffer for a moment would raise the peak of the memory.
    Pixels initial = driver_ ? driver_->InitialPicture() : Pixels{};
    if (initial.width == width_ && initial.height == height_ &&
        initial.data.size() == static_cast<size_t>(width_) * height_)
        return initial;
    Pixels desktop = Plain(width_, height_, ScreenMemory());
    CopyOverlap(initial, desktop);
    return desktop;
}

Pixels& Compositor::Desktop() {
    if (desktopTaken_) {
        desktop_ = DesktopFromDriver();
        desktopTaken_ = false;
    }
    return desktop_;
}

void Compositor::Dirty(const ScreenRect& rect) {
    ScreenRect r = Intersect(rect, {0, 0, width_, height_});
    if (r.empty()) return;
    std::erase_if(solids_, [&r](const Solid& s) { return Overlaps(s.rect, r); });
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

void Compositor::Filled(HWND hwnd, const ScreenRect& rect, uint32_t colour) {
    Dirty(rect);
    ScreenRect r = Intersect(rect, {0, 0, width_, height_});
    if (r.empty()) return;
    if (solids_.size() == kMaxSolids) solids_.erase(solids_.begin());
    solids_.push_back({hwnd, r, colour});
}

bool Compositor::AnyWindowShows() const {
    WindowManager& wm = WindowManager::Get();
    for (HWND top : wm.TopLevels())
        if (Shows(wm, top)) return true;
    return false;
}

HWND Compositor::SoleWindowOver(const ScreenRect& rect) const {
    WindowManager& wm = WindowManager::Get();
    for (HWND top : wm.TopLevels()) {
        if (!Shows(wm, top)) continue;
        ScreenRect at = wm.WindowRectOnScreen(top);
        if (Overlaps(at, rect)) return Contains(at, rect) ? top : 0;
    }
    return 0;
}

const Pixels* Compositor::SoleSource(const ScreenRect& rect) {
    WindowManager& wm = WindowManager::Get();
    if (HWND top = SoleWindowOver(rect)) {
        // Usable as it is when its surface is laid out as the screen.
        ScreenRect at = wm.WindowRectOnScreen(top);
        const Pixels* surface = wm.Find(top)->surface.get();
        bool asScreen = at.left == 0 && at.top == 0 && surface->width == width_ && surface->height == height_ &&
                        surface->data.size() == static_cast<size_t>(width_) * height_;
        return asScreen ? surface : nullptr;
    }
    for (HWND top : wm.TopLevels())
        if (Shows(wm, top) && Overlaps(wm.WindowRectOnScreen(top), rect)) return nullptr;
    return &Desktop();
}

bool Compositor::PresentAsFill(const ScreenRect& rect) {
    for (const Solid& s : solids_)
        if (Contains(s.rect, rect) && s.window == SoleWindowOver(rect)) return driver_->Fill(rect, s.colour);
    return false;
}

void Compositor::ComposeInto(Pixels& to, int dx, int dy, const ScreenRect& rect) {
    WindowManager& wm = WindowManager::Get();
    const std::vector<HWND>& tops = wm.TopLevels();
    // The topmost window that covers the whole area hides everything under it, the
    // desktop included: start there.
    size_t lowest = tops.size();
    for (size_t i = 0; i < tops.size(); ++i) {
        if (Shows(wm, tops[i]) && Contains(wm.WindowRectOnScreen(tops[i]), rect)) {
            lowest = i;
            break;
        }
    }
    if (lowest == tops.size()) raster::Blit(to, rect.left + dx, rect.top + dy, Desktop(), rect, Shifted(rect, dx, dy));
    for (size_t i = std::min(lowest + 1, tops.size()); i-- > 0;) {
        if (!Shows(wm, tops[i])) continue;
        ScreenRect at = wm.WindowRectOnScreen(tops[i]);
        ScreenRect area = Intersect(at, rect);
        if (area.empty()) continue;
        ScreenRect source{area.left - at.left, area.top - at.top, area.right - at.left, area.bottom - at.top};
        raster::Blit(to, area.left + dx, area.top + dy, *wm.Find(tops[i])->surface, source, Shifted(area, dx, dy));
    }
}

void Compositor::PresentDirty() {
    FlushPendingDrawing();
    std::vector<ScreenRect> pending;
    pending.swap(dirty_);
    bool composed = false;
    for (const ScreenRect& r : pending) {
        if (!driver_) continue;
        if (PresentAsFill(r)) continue;
        if (const Pixels* source = SoleSource(r)) {
            driver_->Present(*source, r);
            continue;
        }
        if (screen_.width != width_ || screen_.height != height_) screen_ = Plain(width_, height_, ScreenMemory());
        ComposeInto(screen_, 0, 0, r);
        driver_->Present(screen_, r);
        composed = true;
    }
    solids_.clear();
    // Once one source shows the whole screen again (the dialog over the saver is gone),
    // nothing needs the composed screen until windows overlap again.
    if (!composed && !screen_.data.empty() && SoleSource({0, 0, width_, height_})) screen_ = {};
}

Pixels Compositor::Capture(const ScreenRect& rect) {
    FlushPendingDrawing();
    // A picture of the whole screen is the first picture of a window over it.
    bool whole = rect.left == 0 && rect.top == 0 && rect.right == width_ && rect.bottom == height_;
    Pixels out = Plain(std::max(rect.right - rect.left, 0), std::max(rect.bottom - rect.top, 0),
                       whole ? ScreenMemory() : nullptr);
    ScreenRect source = Intersect(rect, {0, 0, width_, height_});
    if (!source.empty()) ComposeInto(out, -rect.left, -rect.top, source);
    return out;
}

Pixels Compositor::TakeUnder(const ScreenRect& rect) {
    FlushPendingDrawing();  // the desktop's figures belong in the picture handed over
    bool whole = rect.left == 0 && rect.top == 0 && rect.right == width_ && rect.bottom == height_;
    if (!whole || desktopTaken_ || AnyWindowShows() || desktop_.data.size() != static_cast<size_t>(width_) * height_)
        return Capture(rect);
    // With no window showing, the screen under the new window is the desktop itself.
    Pixels picture = std::move(desktop_);
    desktop_ = {};
    desktopTaken_ = true;
    return picture;
}

}  // namespace platform
