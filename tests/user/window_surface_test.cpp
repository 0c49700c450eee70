// A top-level window far larger than the screen: its surface holds what the screen can
// show of it, and drawing anywhere in it stays inside that surface.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"
#include "user/WindowManager.h"

using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

TEST(WindowSurface, AWindowLargerThanTheScreenCostsNoMoreThanTheScreen) {
    ScenarioOptions options;
    options.width = 640;
    options.height = 480;
    Scenario s(options);
    int surfaceWidth = 0, surfaceHeight = 0;
    COLORREF farPixel = 0, nearPixel = 0;
    testbody::RunBody(s, [&] {
        testbody::RegisterRecorder();
        HWND huge = testbody::Popup(0, 0, 30000, 30000);
        ASSERT_NE(huge, 0);
        const platform::Window* w = platform::WindowManager::Get().Find(huge);
        ASSERT_TRUE(w && w->surface);
        surfaceWidth = w->surface->width;
        surfaceHeight = w->surface->height;
        HDC dc = GetDC(huge);
        RECT all{0, 0, 30000, 30000};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        DeleteObject(red);
        farPixel = SetPixel(dc, 20000, 10, RGB(0, 0, 255));
        nearPixel = GetPixel(dc, 600, 400);
        ReleaseDC(huge, dc);
        DestroyWindow(huge);
    });
    EXPECT_EQ(surfaceWidth, 640);
    EXPECT_EQ(surfaceHeight, 480);
    EXPECT_EQ(farPixel, 0xFFFFFFFFu) << "a pixel no surface holds is not drawn";
    EXPECT_EQ(nearPixel, RGB(255, 0, 0));
}
