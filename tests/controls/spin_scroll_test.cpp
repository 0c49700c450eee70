// The two routines for dialogs that use the control: the scroll arithmetic and the odd
// width.
#include <gtest/gtest.h>

#include "spin_host.h"

namespace {

using namespace spin_test;

// Steps up 1 and 10, down 1 and 10; thumb values 42 and 17.
SpinScrollRecord Record(int16_t minValue, int16_t maxValue) {
    return SpinScrollRecord{1, -1, 10, -10, maxValue, minValue, 42, 17, 0xEE};
}

TEST(ApplySpinScroll, GivesTheValueWithinBoundsAndSaysWhetherItHeldIt) {
    const struct {
        int16_t minValue, maxValue;
        WORD code;
        int16_t value;
        int16_t result;
        uint8_t status;
    } cases[] = {
        // The bounds 0 to 100.
        {0, 100, SB_LINEUP, 50, 51, 0},
        {0, 100, SB_LINEUP, 100, 100, 2},
        {0, 100, SB_LINEDOWN, 1, 0, 0},
        {0, 100, SB_LINEDOWN, 0, 0, 4},
        {0, 100, SB_PAGEUP, 90, 100, 0},
        {0, 100, SB_PAGEUP, 95, 100, 2},
        {0, 100, SB_PAGEDOWN, 10, 0, 0},
        {0, 100, SB_PAGEDOWN, 5, 0, 4},
        {0, 100, SB_THUMBPOSITION, 0, 42, 0},
        {0, 100, SB_THUMBTRACK, 99, 17, 0},
        {0, 100, SB_TOP, 50, 100, 0},
        {0, 100, SB_BOTTOM, 50, 0, 0},
        {0, 100, SB_ENDSCROLL, 50, 50, 0},
        {0, 100, 9, 50, 50, 0},
        {0, 100, 0xFFFF, 50, 50, 0},          // above 8 as an unsigned code, not -1
        {0, 100, SB_ENDSCROLL, 150, 100, 2},  // an out-of-bounds value comes back within them
        {0, 100, 9, -5, 0, 4},
        // The sum is formed in 16 bits: past 32767 it wraps to the bottom of the range.
        {0, 100, SB_LINEUP, 32767, 0, 4},
        {-32768, 32767, SB_LINEDOWN, -32768, 32767, 0},
        // Negative bounds compare as signed numbers.
        {-100, -10, SB_LINEUP, -11, -10, 0},
        {-100, -10, SB_PAGEUP, -11, -10, 2},
        {-100, -10, SB_PAGEDOWN, -95, -100, 4},
        // A minimum above the maximum: above the maximum holds there, all else at the minimum.
        {10, 5, SB_LINEUP, 5, 5, 2},
        {10, 5, SB_BOTTOM, 0, 5, 2},
        {10, 5, SB_TOP, 0, 10, 4},
        {10, 5, SB_ENDSCROLL, 7, 5, 2},
        {10, 5, SB_ENDSCROLL, 5, 10, 4},
        {10, 5, SB_LINEDOWN, 3, 10, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bounds " << c.minValue << ".." << c.maxValue << " code " << c.code
                                        << " value " << c.value);
        SpinScrollRecord record = Record(c.minValue, c.maxValue);
        EXPECT_EQ(ApplySpinScroll(c.code, c.value, &record), c.result);
        EXPECT_EQ(record.status, c.status);
        EXPECT_EQ(record.lineUpStep, 1) << "the record's other fields stay";
        EXPECT_EQ(record.thumbTrackValue, 17);
    }
}

TEST(MakeArrowWidthOdd, WidensAnEvenControlByOnePixelInPlace) {
    const struct {
        int16_t width;
        DWORD style;
        WORD result;
        int16_t widthAfter;
    } cases[] = {
        {16, 0, 0, 17},         {17, 0, 1, 17}, {14, WS_BORDER, 0, 15},  // the window rectangle counts, border and all
        {15, WS_BORDER, 1, 15}, {0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style);
        Scenario s;
        WORD result = 0xEEEE;
        RECT before{}, after{};
        testbody::RunBody(s, [&] {
            RegisterClasses();
            // A host with a frame, so that its client area does not start at its corner.
            HWND host = CreateWindowEx(0, "SpinHost", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 50, 40, 300, 200, 0, 0,
                                       testbody::kInstance, nullptr);
            HWND control = Arrow(host, 20, 30, c.width, 30, 1, c.style);
            GetWindowRect(control, &before);
            result = MakeArrowWidthOdd(control);
            GetWindowRect(control, &after);
            DestroyWindow(host);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.bottom, before.bottom);
        EXPECT_EQ(after.right - after.left, c.widthAfter);
        EXPECT_EQ(before.left, 50 + 1 + 20) << "the control sits inside the host's border";
    }
}

}  // namespace
