#include <gtest/gtest.h>

#include "drivers/ScreenGeometry.h"

namespace platform {
namespace {

void ExpectRect(const ScreenRect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(ScreenGeometry, TheSaverCoversTheUnionOfTheMonitors) {
    EXPECT_TRUE(UnionOfDisplays({}).empty());
    ExpectRect(UnionOfDisplays({{0, 0, 1920, 1080}}), 0, 0, 1920, 1080);
    // Side by side, of different heights.
    ExpectRect(UnionOfDisplays({{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}), 0, 0, 3200, 1080);
    // A monitor left of and above the primary one.
    ExpectRect(UnionOfDisplays({{0, 0, 800, 600}, {-1024, -200, 0, 568}}), -1024, -200, 800, 600);
    // Mirrored monitors count once; an empty rectangle does not widen the union.
    ExpectRect(UnionOfDisplays({{0, 0, 800, 600}, {0, 0, 800, 600}, {5000, 5000, 5000, 5000}}), 0, 0, 800, 600);
    ExpectRect(UnionOfDisplays({{0, 0, 0, 0}, {10, 20, 30, 40}}), 10, 20, 30, 40);
}

TEST(ScreenGeometry, TheDesktopGrowsByWholeFactorsOnLargeDisplays) {
    struct Case {
        int w, h, factor;
    } cases[] = {
        {640, 480, 1},   {800, 600, 1},   {1920, 1080, 1}, {1919, 1440, 1}, {1920, 1439, 1},
        {1920, 1440, 2}, {2560, 1440, 2}, {2880, 2159, 2}, {2880, 2160, 3}, {3840, 2160, 3},
        {7680, 4320, 6}, {320, 200, 1},   {0, 0, 1},       {-5, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(DesktopScale(c.w, c.h, 640, 480), c.factor);
    }
}

TEST(ScreenGeometry, PresentedRectanglesStayInsideTheScreen) {
    ExpectRect(ClipToScreen({-5, -5, 10, 10}, 640, 480), 0, 0, 10, 10);
    ExpectRect(ClipToScreen({630, 470, 700, 500}, 640, 480), 630, 470, 640, 480);
    EXPECT_TRUE(ClipToScreen({640, 0, 650, 10}, 640, 480).empty());
    EXPECT_TRUE(ClipToScreen({10, 10, 5, 20}, 640, 480).empty());
    EXPECT_TRUE(ClipToScreen({0, 0, 10, 10}, 0, 0).empty());
}

TEST(ScreenGeometry, TheSaverCoversEveryHeadWhateverListsIt) {
    // Two Xinerama heads that RandR reports as one output: the second comes from Xinerama.
    ScreenLayout xephyr = LayoutOfHeads({{0, 0, 800, 600}}, {{0, 0, 800, 600}, {800, 0, 1600, 600}}, {0, 0, 1600, 600});
    ExpectRect(xephyr.covered, 0, 0, 1600, 600);
    ASSERT_EQ(xephyr.monitors.size(), 2u);
    ExpectRect(xephyr.monitors[1], 800, 0, 1600, 600);
    // Neither list has the whole root window: it is covered all the same, as one monitor.
    ScreenLayout rootOnly = LayoutOfHeads({{0, 0, 800, 600}}, {}, {0, 0, 1024, 768});
    ExpectRect(rootOnly.covered, 0, 0, 1024, 768);
    ASSERT_EQ(rootOnly.monitors.size(), 1u);
    ExpectRect(rootOnly.monitors[0], 0, 0, 800, 600);
    // Without X (no root, no Xinerama) the displays alone, in the covered area's coordinates.
    ScreenLayout leftOfPrimary = LayoutOfHeads({{0, 0, 800, 600}, {-1024, -200, 0, 568}}, {}, {});
    ExpectRect(leftOfPrimary.covered, -1024, -200, 800, 600);
    ASSERT_EQ(leftOfPrimary.monitors.size(), 2u);
    ExpectRect(leftOfPrimary.monitors[0], 1024, 200, 1824, 800);
    ExpectRect(leftOfPrimary.monitors[1], 0, 0, 1024, 768);
    EXPECT_TRUE(LayoutOfHeads({}, {}, {}).covered.empty());
}

}  // namespace
}  // namespace platform
