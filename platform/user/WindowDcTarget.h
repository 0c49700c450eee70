// What a window's device context draws into: its top-level window's surface, at the
// window's client origin (or its frame's, for a whole-window context), clipped to what of
// the window shows. The clip is worked out again only when some window's geometry changed.
#pragma once

#include <vector>

#include "gdi/DcTarget.h"
#include "winapi.h"

namespace platform {

class WindowDcTarget : public DcTarget {
public:
    WindowDcTarget(HWND hwnd, bool wholeWindow) : hwnd_(hwnd), wholeWindow_(wholeWindow) {}

    HWND Owner() const { return hwnd_; }
    // Limits drawing to rect (client coordinates) besides the visible area: BeginPaint's
    // update area.
    void LimitTo(const RECT& rect);

    bool Resolve(View& view) override;
    void Touched(const ScreenRect& area) override;
    void Filled(const ScreenRect& area, uint32_t colour) override;

private:
    void RefreshClip();
    HWND hwnd_;
    bool wholeWindow_;
    std::vector<ScreenRect> clip_;
    uint32_t clipVersion_ = 0;
    bool limited_ = false;
    RECT limit_{};
    int screenX_ = 0, screenY_ = 0;  // surface pixel (0, 0) on the screen, as last resolved
};

// A device context for the whole window, non-client frame included, for the code that
// draws frames and captions (the dialog manager). Released with ReleaseDC.
HDC GetWindowDcInternal(HWND hwnd);

}  // namespace platform
