// What a window's device context draws into: its top-level window's surface, at the
// window's client origin (or its frame's, for a whole-window context), clipped to what of
// the window shows. All of it is worked out again only when some window's geometry changed:
// every move, resize, restacking, change of style or death of a window raises the window
// manager's geometry version.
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
    void Refresh();
    void RefreshClip();
    HWND hwnd_;
    bool wholeWindow_;
    std::vector<ScreenRect> clip_;
    View view_;              // where a window's drawing goes, as of version_
    bool drawable_ = false;  // whether view_ has a surface and something of the window shows
    uint32_t version_ = 0;   // the geometry version that view_ and clip_ belong to; 0 for none
    bool limited_ = false;
    RECT limit_{};
    int screenX_ = 0, screenY_ = 0;  // surface pixel (0, 0) on the screen, as last resolved
};

// A device context for the whole window, non-client frame included, for the code that
// draws frames and captions (the dialog manager). Released with ReleaseDC.
HDC GetWindowDcInternal(HWND hwnd);

}  // namespace platform
