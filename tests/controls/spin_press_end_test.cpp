// Presses that end without their button-up, and presses whose services fail: each ends
// cleanly (timer killed, procedure instance freed, capture given back, state idle), and
// the next press on any control of the class works.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

#include "spin_host.h"

namespace {

using namespace spin_test;

// Two controls side by side, window rows 100 to 129: a at x 100, b at x 200.
constexpr int kAx = 110, kBx = 210, kUpper = 105, kLower = 125;

// The handles are filled in only when the body runs, after the script has been built. Scripts must
// therefore hold this by reference and read the handles inside timed callbacks; a copy taken
// earlier would hold zeros.
struct Controls {
    HWND host = 0, a = 0, b = 0;
};

// Controls are named by letter because their handles do not exist yet when the table is written.
struct EndCase {
    const char* what;
    std::function<void(Scenario&, Controls&)> script;
    // Time, control ('a' or 'b') and code of each WM_VSCROLL.
    std::vector<std::tuple<uint32_t, char, WORD>> expected;
};

// A second press, on b, at 600: it must work whatever happened to the press on a.
void ThenPressB(Scenario& s) {
    // The scripted events for a end by 400, so these steps test only what its press left behind.
    s.MoveTo(590, kBx, kUpper);
    s.Click(600, Button::Left);
}

// The press state is shared by all controls of the class, so a leftover in any of these parts
// could disturb a press on another control.
bool Idle() {
    return ArrowPressState.pressedButton == 0 && ArrowPressState.repeatProc == NULL &&
           ArrowPressState.highlightedHalf == NULL && GetCapture() == 0;
}

TEST(SpinPressEnd, APressWithoutItsReleaseEndsCleanly) {
    const EndCase cases[] = {
        {"a destroyed while held",
         [](Scenario& s, Controls& c) {
             s.MoveTo(50, kAx, kLower);
             s.ButtonDown(100, Button::Left);
             // The checks run straight after the destruction and before the first tick at 300, so
             // the cleanup has to happen while the window is being destroyed. The button is still
             // down then, and its release at 300 must add no notification.
             s.At(250, [&c, &s] {
                 DestroyWindow(c.a);
                 EXPECT_TRUE(Idle());
                 EXPECT_EQ(s.Live().timers, 0);
                 EXPECT_EQ(s.Live().procInstances, 0);
             });
             s.ButtonUp(300, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEDOWN}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"a destroyed by its parent in answer to the first step",
         [](Scenario& s, Controls& c) {
             s.MoveTo(50, kAx, kLower);
             s.ButtonDown(100, Button::Left);
             // The handler is installed before the press, so a disappears while its first step is
             // still being sent. The control's code then resumes for a window that is gone, and
             // must neither start a repeat nor send an end notification.
             s.At(60, [&c] {
                 testbody::Handle() = [&c](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                     if (message == WM_VSCROLL && HIWORD(static_cast<DWORD>(lParam)) == c.a) DestroyWindow(c.a);
                     return std::nullopt;
                 };
             });
             s.ButtonUp(300, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEDOWN}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"a destroyed by its parent in answer to a repeated step",
         [](Scenario& s, Controls& c) {
             s.MoveTo(50, kAx, kLower);
             s.ButtonDown(100, Button::Left);
             // Installed between the press and the first tick, the handler lets the step at 100
             // pass and destroys a during the one at 300, inside the timer's own call.
             s.At(150, [&c] {
                 testbody::Handle() = [&c](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                     if (message == WM_VSCROLL && HIWORD(static_cast<DWORD>(lParam)) == c.a) DestroyWindow(c.a);
                     return std::nullopt;
                 };
             });
             s.ButtonUp(400, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEDOWN}, {300, 'a', SB_LINEDOWN}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"the capture taken by another window while held",
         [](Scenario& s, Controls& c) {
             s.MoveTo(50, kAx, kUpper);
             s.ButtonDown(100, Button::Left);
             // The control is not told of the release at 250. It learns of the loss at the tick at
             // 300, which sends the end notification instead of another step.
             s.At(150, [&c] { SetCapture(c.host); });
             s.ButtonUp(250, Button::Left);  // reaches the host, which holds the capture
             s.At(280, [] { EXPECT_EQ(ArrowPressState.pressedButton, WM_LBUTTONDOWN) << "no tick yet"; });
             s.At(320, [&s] {
                 EXPECT_EQ(ArrowPressState.pressedButton, 0) << "the first tick ended the press";
                 EXPECT_EQ(s.ScreenPixel(101, 101), kFace) << "the upper half is restored";
                 EXPECT_EQ(s.Live().timers, 0);
                 // The host still holds the capture here and would otherwise receive the press
                 // meant for b.
                 ReleaseCapture();
             });
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEUP}, {300, 'a', SB_ENDSCROLL}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"the capture taken during a shift press, which has no timer",
         [](Scenario& s, Controls& c) {
             s.MoveTo(50, kAx, kUpper);
             s.KeyDown(80, VK_SHIFT);
             s.ButtonDown(100, Button::Left);
             s.KeyUp(120, VK_SHIFT);
             // The shift press has already sent both of its notifications at 100, and no tick will
             // come to notice the lost capture. The highlight on a therefore stays until the press
             // on b clears it, without a second end notification from a.
             s.At(150, [&c] { SetCapture(c.host); });
             s.ButtonUp(250, Button::Left);
             s.At(320, [&s] {
                 EXPECT_EQ(s.ScreenPixel(101, 101), kFaceInverted) << "still pressed: nothing told it";
                 ReleaseCapture();
             });
             ThenPressB(s);
             s.At(700, [&s] { EXPECT_EQ(s.ScreenPixel(101, 101), kFace) << "b's press restored a"; });
         },
         {{100, 'a', SB_TOP}, {100, 'a', SB_ENDSCROLL}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"the capture let go and the button released over the other control",
         [](Scenario& s, Controls&) {
             s.MoveTo(50, kAx, kUpper);
             s.ButtonDown(100, Button::Left);
             // Without the capture the release at 200 falls on b, yet the end notification must
             // come from a, where the press began. It comes before the first tick at 300, so the
             // release itself ends the press.
             s.At(150, [] { ReleaseCapture(); });
             s.MoveTo(160, kBx, kLower);
             s.ButtonUp(200, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEUP}, {200, 'a', SB_ENDSCROLL}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"cancel mode while held",
         [](Scenario& s, Controls& c) {
             s.MoveTo(50, kAx, kUpper);
             s.ButtonDown(100, Button::Left);
             // The press ends at once, at 150, and the later release must not send a second end
             // notification.
             s.At(150, [&c] { SendMessage(c.a, WM_CANCELMODE, 0, 0); });
             s.ButtonUp(250, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEUP}, {150, 'a', SB_ENDSCROLL}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"the timer cannot be set",
         [](Scenario& s, Controls&) {
             // The press survives without its timer: it steps once, does not repeat at 300, and
             // ends with the release at 400.
             s.FailSetTimer();
             s.MoveTo(50, kAx, kUpper);
             s.ButtonDown(100, Button::Left);
             s.ButtonUp(400, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEUP}, {400, 'a', SB_ENDSCROLL}, {600, 'b', SB_LINEUP}, {601, 'b', SB_ENDSCROLL}}},
        {"the callback's instance cannot be made",
         [](Scenario& s, Controls&) {
             // Here the press ends within the button-down itself, so both notifications carry the
             // same time. The press on b ends at 600 and not at 601, which shows the same path
             // taken again.
             s.FailMakeProcInstance();
             s.MoveTo(50, kAx, kUpper);
             s.ButtonDown(100, Button::Left);
             s.ButtonUp(400, Button::Left);
             ThenPressB(s);
         },
         {{100, 'a', SB_LINEUP}, {100, 'a', SB_ENDSCROLL}, {600, 'b', SB_LINEUP}, {600, 'b', SB_ENDSCROLL}}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        Controls controls;
        c.script(s, controls);
        // This runs after b's release at 601 but before the session ends at 800, whose teardown
        // could hide a press left open.
        s.At(650, [] { EXPECT_TRUE(Idle()); });
        s.EndAt(800);
        testbody::RunBody(s, [&] {
            RegisterClasses();
            controls.host = Host();
            controls.a = Arrow(controls.host, 100, 100, 20, 30, 7);
            controls.b = Arrow(controls.host, 200, 100, 20, 30, 8);
            Loop();
        });
        std::vector<std::tuple<uint32_t, char, WORD>> got;
        for (const Note& n : Notes())
            got.emplace_back(n.ms, n.control == controls.a ? 'a' : n.control == controls.b ? 'b' : '?', n.code);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(s.Live().Describe(), "");
    }
}

// The session ends, and every window with it, while a control is held.
TEST(SpinPressEnd, TheSessionEndingDuringAPressLeavesNothingAlive) {
    Scenario s;
    s.MoveTo(50, kAx, kUpper);
    s.ButtonDown(100, Button::Left);
    // The first tick at 300 has passed and the next is due at 355, so the session ends with the
    // button down and the repeat running.
    s.EndAt(330);
    testbody::RunBody(s, [] {
        RegisterClasses();
        Arrow(Host(), 100, 100, 20, 30, 7);
        Loop();
    });
    EXPECT_EQ(s.Live().Describe(), "");
    // This state outlives the windows, so a press left in it would carry over into the next test
    // of the same process.
    EXPECT_EQ(ArrowPressState.pressedButton, 0);
    EXPECT_EQ(ArrowPressState.repeatProc, nullptr);
}

}  // namespace
