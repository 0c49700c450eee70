#include "gdi/FigureRun.h"

#include "gdi/DcTable.h"
#include "gdi/RectList.h"

namespace platform {

bool FigureRun::Joins(HDC dc, const DcTarget::View& target) const {
    if (dc != owner_ || target.surface != surface_ || target.clip->size() != clip_.size()) return false;
    for (size_t i = 0; i < clip_.size(); ++i) {
        const ScreenRect &a = clip_[i], &b = (*target.clip)[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
    }
    return true;
}

bool FigureRun::Add(HDC dc, const DcTarget::View& target, const raster::Figure& figure) {
    if (!figures_.empty() && (!Joins(dc, target) || figures_.size() >= kMaxFigures)) Flush();
    if (figures_.empty()) {
        owner_ = dc;
        surface_ = target.surface;
        clip_ = *target.clip;
        reported_ = {};
    }
    figures_.push_back(figure);
    const ScreenRect area = IntersectRects(figure.box, target.bounds);
    if (area.empty() || (area.left >= reported_.left && area.top >= reported_.top && area.right <= reported_.right &&
                         area.bottom <= reported_.bottom))
        return false;
    reported_ = area;
    return true;
}

void FigureRun::Flush() {
    if (figures_.empty()) return;
    for (const ScreenRect& clip : clip_) painter_.Paint(*surface_, figures_, clip);
    figures_.clear();
}

void FlushPendingDrawing() { DcTable::Get().Figures().Flush(); }

}  // namespace platform
