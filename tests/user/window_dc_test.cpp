// A window's device contexts: only the window a context was given for takes it back, and
// BeginPaint's context draws inside the update area only.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

TEST(WindowDc, OnlyTheWindowItWasGivenForReleasesAContext) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND a = Popup(0, 0, 40, 40);
        HWND b = Popup(50, 0, 40, 40);
        struct Case {
            HWND from, wrong, right;
            const char* what;
        } cases[] = {
            {a, b, a, "another window"},
            {a, 0, a, "the desktop, for a window's context"},
            {0, a, GetDesktopWindow(), "a window, for the desktop's context"},
        };
        for (const Case& c : cases) {
            HDC dc = GetDC(c.from);
            ASSERT_NE(dc, 0) << c.what;
            EXPECT_EQ(ReleaseDC(c.wrong, dc), 0) << c.what;
            RECT box{0, 0, 10, 10};
            FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0)) << "still drawing after a refused release: " << c.what;
            EXPECT_EQ(ReleaseDC(c.right, dc), 1) << c.what;
        }
        DestroyWindow(a);
        DestroyWindow(b);
        EXPECT_EQ(s.Live().dcs, 0);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(WindowDc, BeginPaintDrawsInsideTheUpdateAreaOnly) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(20, 20, 60, 60);
        ValidateRect(w, nullptr);
        RECT update{10, 10, 30, 20};
        InvalidateRect(w, &update, FALSE);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(w, &paint);
        ASSERT_NE(dc, 0);
        EXPECT_EQ(paint.rcPaint.left, 10);
        EXPECT_EQ(paint.rcPaint.bottom, 20);
        RECT all{0, 0, 60, 60};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(w, &paint);
        // Client (10, 10)-(30, 20) is screen (30, 30)-(50, 40).
        EXPECT_EQ(s.ScreenPixel(30, 30), 0x000000u) << "inside the update area";
        EXPECT_EQ(s.ScreenPixel(49, 39), 0x000000u);
        EXPECT_EQ(s.ScreenPixel(50, 35), 0x008080u) << "right of the update area: the desktop as it was";
        EXPECT_EQ(s.ScreenPixel(35, 40), 0x008080u) << "below it";
        EXPECT_EQ(s.ScreenPixel(25, 25), 0x008080u) << "the window's corner, outside it";
        DestroyWindow(w);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}
