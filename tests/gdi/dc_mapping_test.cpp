// Device contexts map logical to device coordinates:
// devX = (x - windowOrgX) * viewportExtX / windowExtX + viewportOrgX.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

struct Mapping {
    int16_t mode;
    POINT windowOrg, windowExt, viewportOrg, viewportExt;
    POINT logical;
    // The test adds the window's screen position (100, 200) to this before it reads the pixel.
    POINT device;  // in the window's client area
};

}  // namespace

TEST(DcMapping, LogicalPointsLandWhereTheFormulaSays) {
    // Two rows worked through: in the second, x is (7 - 5) * 1 / 1 + 20 = 22 and y is (9 - 5) * 1
    // / 1 + 30 = 34. In the flipped one, y is (10 - 0) * -1 / 1 + 99 = 89.
    const Mapping cases[] = {
        {MM_TEXT, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {7, 9}, {7, 9}},
        {MM_TEXT, {5, 5}, {1, 1}, {20, 30}, {1, 1}, {7, 9}, {22, 34}},
        // The spin control's 15 x 15 grid over a 30 x 45 client area.
        {MM_ANISOTROPIC, {0, 0}, {15, 15}, {0, 0}, {30, 45}, {7, 7}, {14, 21}},
        {MM_ANISOTROPIC, {0, 0}, {15, 15}, {0, 0}, {30, 45}, {15, 15}, {30, 45}},
        {MM_ANISOTROPIC, {0, 0}, {15, 15}, {0, 0}, {16, 16}, {7, 7}, {7, 7}},  // 112 / 15 truncates to 7
        {MM_ANISOTROPIC, {10, 0}, {2, 1}, {40, 0}, {1, 1}, {14, 3}, {42, 3}},
        // A flipped axis: logical y grows upwards from the bottom.
        {MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 99}, {1, -1}, {3, 10}, {3, 89}},
    };
    for (const Mapping& m : cases) {
        SCOPED_TRACE(testing::Message() << "logical " << m.logical.x << "," << m.logical.y << " mode " << m.mode);
        Scenario s;
        RunBody(s, [&] {
            RegisterRecorder();
            HWND w = Popup(100, 200, 200, 200);
            HDC dc = GetDC(w);
            // The mode has to be set before the extents, because extents set in MM_TEXT are
            // ignored. The MM_TEXT rows therefore list extents of 1, which is what that mode works
            // with.
            SetMapMode(dc, m.mode);
            SetWindowOrg(dc, m.windowOrg.x, m.windowOrg.y);
            SetWindowExt(dc, m.windowExt.x, m.windowExt.y);
            SetViewportOrg(dc, m.viewportOrg.x, m.viewportOrg.y);
            SetViewportExt(dc, m.viewportExt.x, m.viewportExt.y);
            // The point is given in logical units but read back from the screen, so the whole path
            // from mapping to window position is tested.
            SetPixel(dc, m.logical.x, m.logical.y, RGB(255, 0, 0));
            EXPECT_EQ(s.ScreenPixel(100 + m.device.x, 200 + m.device.y), 0xFF0000u);
            ReleaseDC(w, dc);
            DestroyWindow(w);
        });
    }
}

TEST(DcMapping, ExtentsCountOnlyInAnisotropicModeAndNeverZero) {
    Scenario s;
    RunBody(s, [] {
        HDC dc = GetDC(0);
        EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
        // The setters return the previous value, x in the low word and y in the high one, so this
        // first call shows that a new context starts with extents of (1, 1).
        EXPECT_EQ(SetWindowExt(dc, 15, 15), static_cast<DWORD>(MAKELONG(1, 1)));
        // One zero is enough for a refusal, even though y is 5. The next call still returns (15,
        // 15), which proves that the refused one changed nothing.
        EXPECT_EQ(SetWindowExt(dc, 0, 5), 0u) << "a zero extent is refused";
        EXPECT_EQ(SetWindowExt(dc, 3, 3), static_cast<DWORD>(MAKELONG(15, 15)));
        EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
        SetViewportExt(dc, 9, 9);  // ignored in MM_TEXT
        EXPECT_EQ(SetMapMode(dc, 3), 0) << "metric modes are not offered";
        // The 0 here is the starting position (0, 0) packed into a DWORD, not a failure; the
        // second call returns (4, 5) and so confirms that this move took effect.
        EXPECT_EQ(MoveTo(dc, 4, 5), 0u);
        EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(4, 5)));
        ReleaseDC(0, dc);
    });
}
