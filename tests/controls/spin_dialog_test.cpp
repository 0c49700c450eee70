// A small settings window of the kind the control is made for: three numbers in edit
// fields, each with a spin arrow beside it that steps the number within its bounds
// through ApplySpinScroll. A scripted user clicks, holds and Shift-clicks the arrows; the
// test checks the numbers and writes the window's picture to spin_dialog.png.
#include <gtest/gtest.h>

#include <string>

#include "spin_host.h"
#include "user/NonClient.h"
#include "user/SystemControls.h"

namespace {

using namespace spin_test;

struct Row {
    const char* label;
    int16_t value;
    SpinScrollRecord bounds;
    HWND edit = 0;
};

Row rows[3] = {
    {"Pause", 5, {1, -1, 5, -5, 10, 0, 0, 0, 0}},
    {"Size", 50, {1, -1, 10, -10, 100, 0, 0, 0, 0}},
    {"Count", 20, {1, -1, 10, -10, 99, 1, 0, 0, 0}},
};
constexpr WORD kFirstArrow = 201;  // the arrows' ids: 201, 202, 203

void Show(const Row& row) {
    char text[8];
    wsprintf(text, "%d", row.value);
    SetWindowText(row.edit, text);
}

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        WORD id = LOWORD(static_cast<DWORD>(lParam));
        if (id >= kFirstArrow && id < kFirstArrow + 3) {
            Row& row = rows[id - kFirstArrow];
            row.value = ApplySpinScroll(wParam, row.value, &row.bounds);
            Show(row);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr DWORD kDemoStyle = WS_POPUP | WS_CAPTION;
constexpr int16_t kDemoX = 40, kDemoY = 40;

// Each row at y = 20 + 30 * i: label at x 12, edit at x 70 (40 x 22), arrow at x 112
// (16 x 22, made 17 wide): its upper half is rows y to y + 10, its lower half y + 12 to y + 21.
HWND OpenDemo() {
    platform::RegisterSystemControls();
    WNDCLASS wc{};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = testbody::kInstance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "SpinDemo";
    RegisterClass(&wc);
    HWND demo = CreateWindowEx(0, "SpinDemo", "Spin arrows", kDemoStyle | WS_VISIBLE, kDemoX, kDemoY, 180, 130, 0, 0,
                               testbody::kInstance, nullptr);
    for (int i = 0; i < 3; ++i) {
        int16_t y = static_cast<int16_t>(20 + 30 * i);
        CreateWindowEx(0, "static", rows[i].label, WS_CHILD | WS_VISIBLE, 12, static_cast<int16_t>(y + 4), 56, 16, demo,
                       0, testbody::kInstance, nullptr);
        rows[i].edit = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 70, y, 40, 22, demo,
                                      static_cast<HMENU>(101 + i), testbody::kInstance, nullptr);
        Show(rows[i]);
        HWND arrow = Arrow(demo, 112, y, 16, 22, static_cast<WORD>(kFirstArrow + i));
        MakeArrowWidthOdd(arrow);
    }
    return demo;
}

std::string EditText(int i) {
    char text[16] = "";
    GetWindowText(rows[i].edit, text, sizeof text);
    return text;
}

TEST(SpinDialog, ArrowsStepTheNumbersWithinTheirBounds) {
    platform::testing::ScenarioOptions options;
    options.width = 320;
    options.height = 240;
    Scenario s(options);
    // Arrow i on the screen: the window's client origin plus the row's place.
    platform::FrameInsets frame = platform::NonClientInsets(kDemoStyle, 0);
    const int x = kDemoX + frame.left + 119;
    auto upper = [&](int i) { return kDemoY + frame.top + 20 + 30 * i + 4; };
    auto lower = [&](int i) { return kDemoY + frame.top + 20 + 30 * i + 18; };

    // Pause: seven clicks up stop at 10; a right click on the lower arrow pages down to 5.
    s.MoveTo(90, x, upper(0));
    for (uint32_t k = 0; k < 7; ++k) s.Click(100 + 20 * k, Button::Left);
    s.MoveTo(250, x, lower(0));
    s.Click(260, Button::Right);
    // Size: held on the lower arrow from 400 to 720, steps at 400, 600, 655 and 710: 46.
    s.MoveTo(390, x, lower(1));
    s.ButtonDown(400, Button::Left);
    s.ButtonUp(720, Button::Left);
    // Count: Shift and a left click on the upper arrow jump to the top, 99.
    s.MoveTo(790, x, upper(2));
    s.KeyDown(795, VK_SHIFT);
    s.Click(800, Button::Left);
    s.KeyUp(805, VK_SHIFT);
    s.MoveTo(850, 300, 220);

    std::string seen[3];
    bool saved = false;
    s.At(900, [&] {
        for (int i = 0; i < 3; ++i) seen[i] = EditText(i);
        saved = s.SavePng("spin_dialog.png");
    });
    s.EndAt(1000);
    testbody::RunBody(s, [] {
        RegisterClasses();
        OpenDemo();
        Loop();
    });
    EXPECT_EQ(seen[0], "5");
    EXPECT_EQ(seen[1], "46");
    EXPECT_EQ(seen[2], "99");
    EXPECT_TRUE(saved);
    EXPECT_EQ(s.Live().Describe(), "");
}

}  // namespace
