// A window's device contexts: only the window a context was given for takes it back, and
// BeginPaint's context draws inside the update area only.
#include <gtest/gtest.h>

#include <functional>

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

// A context works out where it draws once and keeps it until some window's geometry changes:
// after each change here, made between two drawings through one context (and with the
// screen shown in between), the second drawing lands where the window is now, inside what
// of it shows now, and shows on the screen there.
TEST(WindowDc, AContextFollowsEveryChangeOfItsWindowsGeometry) {
    static constexpr uint32_t kRed = 0xFF0000;
    struct Case {
        const char* what;
        // Makes the windows and returns the one whose context draws.
        std::function<HWND()> make;
        std::function<void(HWND)> change;
        POINT reached;  // client point that the second drawing must reach
        POINT spared;   // screen point it must not reach, or (-1, -1)
        // Whether the change moves the client origin on the screen: the second drawing is
        // then the one pixel at reached, which a drawing at the old origin misses; else it
        // is the whole client area, for the clip to cut.
        bool moves;
    };
    auto popup = [] { return testbody::Popup(10, 10, 40, 40); };
    const Case cases[] = {
        {"moved", popup, [](HWND w) { MoveWindow(w, 60, 20, 40, 40, FALSE); }, {0, 0}, {-1, -1}, true},
        {"grown",
         [] { return testbody::Popup(10, 10, 20, 20); },
         [](HWND w) { MoveWindow(w, 10, 10, 40, 40, FALSE); },
         {30, 30},
         {-1, -1},
         false},
        {"a child moved in its parent",
         [] { return testbody::Child(testbody::Popup(0, 0, 100, 100), 10, 10, 20, 20); },
         [](HWND w) { MoveWindow(w, 50, 50, 20, 20, FALSE); },
         {0, 0},
         {10, 10},
         true},
        {"a child shown over it",
         [] {
             HWND parent = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, 0,
                                          0, testbody::kInstance, nullptr);
             testbody::Child(parent, 20, 20, 30, 30, 7, 0);
             return parent;
         },
         [](HWND w) { ShowWindow(GetDlgItem(w, 7), SW_SHOW); },
         {0, 0},
         {25, 25},
         false},
        {"a caption added",
         popup,
         [](HWND w) { SetWindowLong(w, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_CAPTION)); },
         {0, 0},
         {-1, -1},
         true},
        {"a modal frame added",
         popup,
         [](HWND w) { SetWindowLong(w, GWL_EXSTYLE, WS_EX_DLGMODALFRAME); },
         {0, 0},
         {-1, -1},
         true},
    };
    for (const Case& c : cases) {
        Scenario s;
        RunBody(s, [&s, &c] {
            RegisterRecorder();
            HWND w = c.make();
            HDC dc = GetDC(w);
            ASSERT_NE(dc, 0) << c.what;
            RECT all{0, 0, 100, 100};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            POINT before = c.reached;
            ClientToScreen(w, &before);
            c.change(w);
            s.Screen();
            POINT at = c.reached;
            ClientToScreen(w, &at);
            EXPECT_EQ(at.x != before.x || at.y != before.y, c.moves) << c.what << ": whether the origin moved";
            EXPECT_NE(s.ScreenPixel(at.x, at.y), kRed) << c.what;
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            const RECT second = c.moves
                                    ? RECT{static_cast<int16_t>(c.reached.x), static_cast<int16_t>(c.reached.y),
                                           static_cast<int16_t>(c.reached.x + 1), static_cast<int16_t>(c.reached.y + 1)}
                                    : all;
            FillRect(dc, &second, red);
            DeleteObject(red);
            EXPECT_EQ(s.ScreenPixel(at.x, at.y), kRed) << c.what;
            if (c.spared.x >= 0) {
                EXPECT_NE(s.ScreenPixel(c.spared.x, c.spared.y), kRed) << c.what;
            }
            ReleaseDC(w, dc);
            DestroyWindow(GetParent(w) ? GetParent(w) : w);
        });
        EXPECT_EQ(s.Live().Total(), 0) << c.what << ": " << s.Live().Describe();
    }
}
