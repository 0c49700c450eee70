/*
 * Pure rectangle arithmetic that keeps no state between calls. LayoutOfHeads uses UnionOfDisplays
 * to find the covered area, then moves the monitors to that area's origin; the other two functions
 * stand alone.
 */
#include "drivers/ScreenGeometry.h"

#include <algorithm>

namespace platform {

ScreenRect UnionOfDisplays(const std::vector<ScreenRect>& displays) {
    ScreenRect all;
    bool any = false;
    for (const ScreenRect& d : displays) {
        if (d.empty()) continue;
        // The first non-empty rectangle seeds the union, so a lone monitor spanning 1920 to 3840
        // is not stretched by the default rectangle's values.
        if (!any) {
            all = d;
            any = true;
            continue;
        }
        all.left = std::min(all.left, d.left);
        all.top = std::min(all.top, d.top);
        all.right = std::max(all.right, d.right);
        all.bottom = std::max(all.bottom, d.bottom);
    }
    return all;
}

ScreenLayout LayoutOfHeads(const std::vector<ScreenRect>& displays, const std::vector<ScreenRect>& heads,
                           const ScreenRect& root) {
    std::vector<ScreenRect> every = displays;
    every.insert(every.end(), heads.begin(), heads.end());
    every.push_back(root);
    ScreenLayout layout;
    layout.covered = UnionOfDisplays(every);
    // Taken by value because it is shifted: with covered.left at -1280, a monitor from 0 to 1920
    // becomes 1280 to 3200.
    for (ScreenRect m : heads.empty() ? displays : heads) {
        if (m.empty()) continue;
        m.left -= layout.covered.left;
        m.right -= layout.covered.left;
        m.top -= layout.covered.top;
        m.bottom -= layout.covered.top;
        layout.monitors.push_back(m);
    }
    return layout;
}

int DesktopScale(int displayW, int displayH, int contentW, int contentH) {
    if (contentW <= 0 || contentH <= 0 || displayW <= 0 || displayH <= 0) return 1;
    // factor * content <= 2/3 * display, in whole numbers: factor <= 2 * display / (3 * content).
    long long byWidth = 2LL * displayW / (3LL * contentW);
    long long byHeight = 2LL * displayH / (3LL * contentH);
    // On 800x600 with 640x480 content both quotients, 1600/1920 and 1200/1440, truncate to 0 and
    // are raised to 1.
    return static_cast<int>(std::max(1LL, std::min(byWidth, byHeight)));
}

// A rectangle wholly outside comes out inverted: 700 to 800 on a width of 640 becomes 700 to 640.
ScreenRect ClipToScreen(const ScreenRect& rect, int width, int height) {
    ScreenRect r;
    r.left = std::max(rect.left, 0);
    r.top = std::max(rect.top, 0);
    r.right = std::min(rect.right, width);
    r.bottom = std::min(rect.bottom, height);
    return r;
}

}  // namespace platform
