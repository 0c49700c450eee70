// The cursor: kept on the screen, hidden by a null shape, counted, captured.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

// Compares what a task sees through the Windows calls with what the scenario reports from the
// driver's side: position, visibility and the count of live captures. Screen size and starting
// position go in through ScenarioOptions, which have to be filled before the Scenario is
// constructed. The cursor shows only while it has a shape and its show count is not negative.
TEST(Cursor, SetCursorPosKeepsTheCursorOnTheScreen) {
    struct Case {
        int16_t x, y;
        int16_t wantX, wantY;
    };
    // The last pixel is one less than the size, so (640, 480) becomes (639, 479). The last case
    // puts both ends of the 16-bit range through the same limits.
    const Case cases[] = {
        {10, 20, 10, 20},     {-1, 5, 0, 5},        {5, -30, 5, 0},
        {640, 480, 639, 479}, {639, 479, 639, 479}, {32767, -32768, 639, 0},
    };
    ScenarioOptions options;
    options.width = 640;
    options.height = 480;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Scenario s(options);
        RunBody(s, [&] {
            SetCursorPos(c.x, c.y);
            POINT p;
            GetCursorPos(&p);
            EXPECT_EQ(p.x, c.wantX);
            EXPECT_EQ(p.y, c.wantY);
        });
        EXPECT_EQ(s.Cursor().x, c.wantX) << "the driver was told";
        EXPECT_EQ(s.Cursor().y, c.wantY);
    }
}

TEST(Cursor, StartsWhereTheDriverSaysAndFollowsTheMouse) {
    ScenarioOptions options;
    options.cursorX = 100;
    options.cursorY = 200;
    Scenario s(options);
    s.MoveTo(10, 300, 310);
    RunBody(s, [] {
        POINT p;
        // Read before the task has waited for anything, so the move at 10 has not happened yet.
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 100);
        EXPECT_EQ(p.y, 200);
        RegisterRecorder();
        HWND w = Popup(0, 0, 1024, 768);
        MSG msg;
        // The filter lets only mouse moves through, so this waits for the scripted one; the window
        // has to cover (300, 310) to receive it.
        GetMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE);
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 300);
        EXPECT_EQ(p.y, 310);
        DestroyWindow(w);
    });
}

TEST(Cursor, ANullShapeHidesItAndTheShowCountCounts) {
    Scenario s;
    RunBody(s, [&s] {
        EXPECT_TRUE(s.CursorVisible());
        HCURSOR arrow = LoadCursor(0, IDC_ARROW);
        ASSERT_NE(arrow, 0);
        SetCursor(0);
        EXPECT_FALSE(s.CursorVisible());
        SetCursor(arrow);
        EXPECT_TRUE(s.CursorVisible());
        // ShowCursor returns the new count: 0 becomes -1, which hides the cursor, and the next
        // call brings it back to 0.
        EXPECT_EQ(ShowCursor(FALSE), -1);
        EXPECT_FALSE(s.CursorVisible());
        EXPECT_EQ(ShowCursor(TRUE), 0);
        EXPECT_TRUE(s.CursorVisible());
    });
}

TEST(Cursor, AWindowThatAppearsUnderTheCursorSetsItsShape) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        // Set inside the body because RunBody clears the handler before the task starts.
        Handle() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_SETCURSOR) {
                SetCursor(0);
                // An answer here keeps the message from DefWindowProc, which could set a shape
                // again.
                return TRUE;
            }
            return std::nullopt;
        };
        HWND w = Popup(0, 0, 1024, 768, WS_EX_TOPMOST);
        Pump();
        EXPECT_FALSE(s.CursorVisible()) << "asked without any mouse move";
        DestroyWindow(w);
        Handle() = nullptr;
    });
}

TEST(Cursor, CaptureIsALivePairAndEndsWithItsWindow) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        // SetCapture returns the previous holder, and there is none yet.
        EXPECT_EQ(SetCapture(w), 0);
        EXPECT_EQ(GetCapture(), w);
        EXPECT_EQ(s.Live().captures, 1);
        ReleaseCapture();
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(s.Live().captures, 0);
        SetCapture(w);
        // Destroyed without ReleaseCapture on purpose: the capture and its live count have to go
        // with the window.
        DestroyWindow(w);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(s.Live().captures, 0);
    });
}
