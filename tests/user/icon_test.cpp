// The system's icons, LoadIcon and DrawIcon with its transparent pixels.
#include <gtest/gtest.h>

#include "gdi/FontResolver.h"
#include "task/Installed.h"
#include "user/SystemIcons.h"
#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Scenario;

// Checks the system icons at three stages: the handles LoadIcon gives out, the pictures
// DrawSystemIcon makes, and the pixels DrawIcon leaves on the screen. Handles are compared for
// identity and must not add to the live-object count. The drawing test takes its samples in a
// timed step while the task's loop runs, and compares them after the run.
TEST(Icons, SystemIconsAreSharedAndNotCounted) {
    Scenario s;
    testbody::RunBody(s, [&s] {
        const LPCSTR names[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
        std::vector<HICON> handles;
        for (LPCSTR name : names) {
            HICON icon = LoadIcon(0, name);
            EXPECT_NE(icon, 0);
            EXPECT_EQ(LoadIcon(0, name), icon) << "the same icon again";
            // Compares with the handles gathered so far, so the five names must give five
            // different icons.
            for (HICON other : handles) EXPECT_NE(other, icon);
            handles.push_back(icon);
        }
        // 32517 is one past the last system icon number, 32516.
        EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32517)), 0) << "no such system icon";
        EXPECT_EQ(LoadIcon(0, "IDI_HAND"), 0) << "system icons are numbered";
        EXPECT_EQ(LoadIcon(testbody::kInstance, MAKEINTRESOURCE(100)), 0) << "a module without icons";
        EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
        EXPECT_NE(LoadCursor(0, IDC_ARROW), 0);
    });
}

TEST(Icons, EachSystemIconIsAFullPictureWithTransparentCorners) {
    platform::Installed<platform::FontResolver> fonts;  // the marks on the icons are glyphs
    const WORD ids[] = {32512, 32513, 32514, 32515, 32516};
    for (WORD id : ids) {
        SCOPED_TRACE(id);
        platform::IconImage image = platform::DrawSystemIcon(id);
        ASSERT_EQ(image.width, 32);
        ASSERT_EQ(image.height, 32);
        // Pixels are stored row by row, so the index is y * 32 + x: 0 is (0, 0), 32 * 32 - 1 =
        // 1023 is (31, 31), and 16 * 32 + 16 = 528 is (16, 16).
        EXPECT_TRUE(image.transparent[0]) << "top-left corner";
        EXPECT_TRUE(image.transparent[32 * 32 - 1]) << "bottom-right corner";
        EXPECT_FALSE(image.transparent[16 * 32 + 16]) << "centre";
    }
    // An unknown number gives a picture of width 0, which callers can test for.
    EXPECT_EQ(platform::DrawSystemIcon(1).width, 0);
}

TEST(Icons, DrawIconLeavesTransparentPixelsAlone) {
    Scenario s;
    uint32_t corner = 0, redDisc = 0, whiteCross = 0, yellowDisc = 0, blackMark = 0;
    s.At(100, [&] {
        corner = s.ScreenPixel(10, 10);
        // A sample point is where the icon was drawn plus an offset within its picture: 10 + 4 and
        // 10 + 16 mean column 4 of row 16. Window and screen coordinates are taken as equal here.
        redDisc = s.ScreenPixel(10 + 4, 10 + 16);
        whiteCross = s.ScreenPixel(10 + 16, 10 + 16);
        yellowDisc = s.ScreenPixel(60 + 5, 10 + 16);
        blackMark = s.ScreenPixel(60 + 16, 10 + 12);
    });
    s.EndAt(200);
    testbody::RunBody(s, [] {
        HWND host = MakeHost();
        HDC dc = GetDC(host);
        RECT all = {0, 0, 400, 200};
        // Pure green is none of the colours expected from the icons, so a green sample shows the
        // ground through a transparent pixel.
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        EXPECT_TRUE(DrawIcon(dc, 10, 10, LoadIcon(0, IDI_HAND)));
        EXPECT_TRUE(DrawIcon(dc, 60, 10, LoadIcon(0, IDI_EXCLAMATION)));
        EXPECT_FALSE(DrawIcon(dc, 0, 0, 0x1234)) << "not an icon";
        // At -20 the last 12 columns and rows remain visible. They cover (10, 10) with this icon's
        // pixel (30, 30), which must be transparent too for the corner sample to stay green.
        EXPECT_TRUE(DrawIcon(dc, -20, -20, LoadIcon(0, IDI_HAND))) << "partly off the window";
        ReleaseDC(host, dc);
        // Clears the pending paint, so that the loop below has no WM_PAINT from it that could
        // cover the icons.
        ValidateRect(host, nullptr);
        Loop();
    });
    EXPECT_EQ(corner, 0x00FF00u) << "transparent";
    EXPECT_EQ(redDisc, 0xFF0000u);
    EXPECT_EQ(whiteCross, 0xFFFFFFu);
    EXPECT_EQ(yellowDisc, 0xFFFF00u);
    EXPECT_EQ(blackMark, 0x000000u);
}
