/*
 * Paints a held run once for each rectangle of its clip and then empties it.
 */
#include "gdi/FigureRun.h"

#include "gdi/DcTable.h"

namespace platform {

void FigureRun::Start(HDC dc, const DcTarget::View& target) {
    // Must come first: Flush paints with the surface and clip of the old run, which the next lines
    // replace.
    Flush();
    owner_ = dc;
    surface_ = target.surface;
    clip_ = *target.clip;
    reported_ = {};
}

void FigureRun::Flush() {
    if (figures_.empty()) return;
    for (const ScreenRect& clip : clip_) painter_.Paint(*surface_, figures_, clip);
    figures_.clear();
}

void FlushPendingDrawing() { DcTable::Get().Figures().Flush(); }

}  // namespace platform
