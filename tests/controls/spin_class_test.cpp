// The control's class as RegisterSpinControl registers it, and how a press splits the
// control into its halves.
#include <gtest/gtest.h>

#include "spin_host.h"
#include "user/Cursor.h"

namespace {

using namespace spin_test;

// Checks the spin control in scripted sessions: what registering it returns, which cursor it shows
// and where a press divides it. A scenario is given its timed events first; RunBody then runs the
// code that registers the classes and, where needed, makes the windows and loops until the
// scenario ends. Results are captured in locals by reference and compared once RunBody has
// returned.
TEST(SpinClass, RegistersOnceAndSaysWhenItCannot) {
    const struct {
        bool failRegisterClass;
        bool registerTwice;
        bool expected;  // of the last call
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fail " << c.failRegisterClass << " twice " << c.registerTwice);
        Scenario s;
        if (c.failRegisterClass) s.FailRegisterClass();
        BOOL result = FALSE;
        testbody::RunBody(s, [&] {
            result = RegisterSpinControl(testbody::kInstance);
            if (c.registerTwice) result = RegisterSpinControl(testbody::kInstance);
        });
        EXPECT_EQ(result != FALSE, c.expected);
    }
}

TEST(SpinClass, TheCursorOverTheControlIsTheArrow) {
    Scenario s;
    // Clears the shape before the pointer moves onto the control at 50, so an arrow seen at 100
    // was set after this.
    s.At(20, [] { SetCursor(0); });
    s.MoveTo(50, 110, 110);
    HCURSOR shape = 0xEEEE;
    s.At(100, [&] { shape = platform::Cursor::Get().Shape(); });
    s.EndAt(200);
    testbody::RunBody(s, [] {
        RegisterClasses();
        Arrow(Host(), 100, 100, 20, 30, 1);
        Loop();
    });
    EXPECT_EQ(shape, LoadCursor(0, IDC_ARROW));
    // Without this, a LoadCursor that returned 0 would match a cursor that was never set.
    EXPECT_NE(shape, 0);
}

// mid = (top + bottom) / 2 truncates toward zero: a control whose window runs from row
// -31 to 1 above the screen's top has mid -14, not -15. Rows 0 and 1 are in its lower half.
TEST(SpinClass, HalvesSplitAtTheMiddleRowTruncatedTowardZero) {
    // The bottom used is top + height, one past the last row: (100 + 131) / 2 gives 115, and the
    // lower half starts one row further down.
    const struct {
        int16_t top, height;
        int16_t upperBottom, lowerTop;
    } cases[] = {
        {100, 30, 115, 116},
        {100, 31, 115, 116},
        {-31, 33, -14, -13},
        {-40, 43, -18, -17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows from " << c.top << ", height " << c.height);
        Scenario s;
        // Presses the last row, which is on the screen even when the control starts above it: -31
        // + 33 - 1 = 1.
        s.MoveTo(50, 110, c.top + c.height - 1);
        s.ButtonDown(100, Button::Left);
        RECT upper{}, lower{};
        // Sampled while the button is still held.
        s.At(150, [&] {
            upper = ArrowPressState.upperHalf;
            lower = ArrowPressState.lowerHalf;
        });
        s.ButtonUp(200, Button::Left);
        s.EndAt(300);
        testbody::RunBody(s, [&] {
            RegisterClasses();
            HWND host = CreateWindowEx(0, "SpinHost", "", WS_POPUP | WS_VISIBLE, 0, -100, 400, 400, 0, 0,
                                       testbody::kInstance, nullptr);
            // The host sits at row -100, so adding 100 puts the control's top at screen row c.top.
            Arrow(host, 100, static_cast<int16_t>(c.top + 100), 20, c.height, 1);
            Loop();
        });
        EXPECT_EQ(upper.top, c.top);
        EXPECT_EQ(upper.bottom, c.upperBottom);
        EXPECT_EQ(lower.top, c.lowerTop);
        EXPECT_EQ(lower.bottom, c.top + c.height);
        EXPECT_EQ(upper.left, 100);
        EXPECT_EQ(lower.right, 120);
    }
}

}  // namespace
