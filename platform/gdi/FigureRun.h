// A run of filled figures without an outline, drawn through one device context onto one
// surface inside one clip, kept instead of drawn. A sphere is a stack of discs, each drawn
// over the last: painted together, front to back, each pixel is written once instead of
// once a disc. The run is painted before anything else may draw on its surface or read it:
// every other drawing call (through any context), the context's release, the composing of
// the screen and the destruction of a window.
#pragma once

#include <vector>

#include "gdi/DcTarget.h"
#include "gdi/FigurePainter.h"
#include "gdi/RectList.h"
#include "winapi.h"

namespace platform {

class FigureRun {
public:
    // Keeps figure, drawn through dc into target; a run that it cannot join is painted first.
    // True when the figure reaches outside the area the run last reported as changed, for
    // the caller to report it: nothing shows the surface while the run is held (showing it
    // paints the run first), so an area inside one reported needs no second report, and
    // the discs of a sphere, each inside the last, report the first one only.
    // Inline: this is most of what a held figure costs.
    bool Add(HDC dc, const DcTarget::View& target, const raster::Figure& figure) {
        if (figures_.empty() || !Joins(dc, target) || figures_.size() >= kMaxFigures) Start(dc, target);
        figures_.push_back(figure);
        const ScreenRect area = IntersectRects(figure.box, target.bounds);
        if (area.empty() || (area.left >= reported_.left && area.top >= reported_.top &&
                             area.right <= reported_.right && area.bottom <= reported_.bottom))
            return false;
        reported_ = area;
        return true;
    }
    // Paints what the run holds and empties it.
    void Flush();
    bool HeldBy(HDC dc) const { return !figures_.empty() && owner_ == dc; }

    // Off, the drawing calls draw every figure at once (to compare the two ways).
    void SetDeferring(bool on) {
        Flush();
        deferring_ = on;
    }
    bool Deferring() const { return deferring_; }

private:
    bool Joins(HDC dc, const DcTarget::View& target) const {
        if (dc != owner_ || target.surface != surface_ || target.clip->size() != clip_.size()) return false;
        for (size_t i = 0; i < clip_.size(); ++i) {
            const ScreenRect &a = clip_[i], &b = (*target.clip)[i];
            if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
        }
        return true;
    }
    // Paints the run and starts a new one, drawn through dc into target.
    void Start(HDC dc, const DcTarget::View& target);

    // More figures than this are painted at once: a run stays small even for a program
    // that draws for long without anything reading the screen.
    static constexpr size_t kMaxFigures = 4096;
    bool deferring_ = true;
    HDC owner_ = 0;
    Pixels* surface_ = nullptr;
    std::vector<ScreenRect> clip_;
    ScreenRect reported_;  // inside the clip's bounds; empty when the run has reported nothing
    std::vector<raster::Figure> figures_;
    raster::FigurePainter painter_;
};

// Paints the figures that a device context holds back, if any: the call for whoever is
// about to read or change a surface other than through a drawing call.
void FlushPendingDrawing();

}  // namespace platform
