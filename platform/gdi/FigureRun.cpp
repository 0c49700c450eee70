#include "gdi/FigureRun.h"

#include "gdi/DcTable.h"

namespace platform {

bool FigureRun::Joins(HDC dc, const DcTarget::View& target) const {
    if (dc != owner_ || target.surface != surface_ || target.clip->size() != clip_.size()) return false;
    for (size_t i = 0; i < clip_.size(); ++i) {
        const ScreenRect &a = clip_[i], &b = (*target.clip)[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
    }
    return true;
}

void FigureRun::Add(HDC dc, const DcTarget::View& target, const raster::Figure& figure) {
    if (!figures_.empty() && (!Joins(dc, target) || figures_.size() >= kMaxFigures)) Flush();
    if (figures_.empty()) {
        owner_ = dc;
        surface_ = target.surface;
        clip_ = *target.clip;
    }
    figures_.push_back(figure);
}

void FigureRun::Flush() {
    if (figures_.empty()) return;
    for (const ScreenRect& clip : clip_) painter_.Paint(*surface_, figures_, clip);
    figures_.clear();
}

void FlushPendingDrawing() { DcTable::Get().Figures().Flush(); }

}  // namespace platform
