// What the spin-arrow control tells its parent while a scripted mouse presses, holds,
// moves and releases on it.
//
// The platform's timers fire no faster than its 55 ms system tick, so the control's 50 ms
// re-arm gives a step every 55 ms: a held button steps at once, 200 ms after the press,
// then every 55 ms.
#include <gtest/gtest.h>

#include <functional>

#include "spin_host.h"

namespace {

using namespace spin_test;

// One control, its window rectangle rows 100 to 129 (bottom 130): the upper half is rows
// 100 to 114, row 115 is neither, the lower half is rows 116 to 129.
constexpr int kX = 110, kUpper = 105, kMid = 115, kLower = 125;
// This point lies outside the control's columns 100 to 119 and rows 100 to 129, so a held button
// there is over neither half.
constexpr int kOffX = 300, kOffY = 250;
constexpr WORD kId = 7;

// The expected list is compared whole, so a missing, extra or misplaced notification fails the
// case just as a wrong code does.
struct NoteCase {
    const char* what;
    std::function<void(Scenario&)> script;
    std::vector<std::pair<uint32_t, WORD>> expected;  // time and code of each WM_VSCROLL
};

// Shift goes down at a fixed 90, so the press must come later than that. It comes up 10 ms after
// the button and so covers the whole press: with 100 and 400, shift is held from 90 to 410.
void Shifted(Scenario& s, uint32_t down, uint32_t up, Button b, int y) {
    s.MoveTo(50, kX, y);
    s.KeyDown(90, VK_SHIFT);
    s.ButtonDown(down, b);
    s.ButtonUp(up, b);
    s.KeyUp(up + 10, VK_SHIFT);
}

// The cursor is in place at 50, so the press must come later. Callers may add moves between the
// press and the release.
void Pressed(Scenario& s, uint32_t down, uint32_t up, Button b, int y) {
    s.MoveTo(50, kX, y);
    s.ButtonDown(down, b);
    s.ButtonUp(up, b);
}

// Each script gets a fresh scenario and a new control. The expected times follow from the press
// time: after a press at 100 the timer ticks at 300, 355, 410, 465 and so on until the release.
TEST(SpinNotifications, EachPressSendsItsCodesAtItsTimes) {
    const NoteCase cases[] = {
        {"left click on the upper half",
         [](Scenario& s) { Pressed(s, 100, 150, Button::Left, kUpper); },
         {{100, SB_LINEUP}, {150, SB_ENDSCROLL}}},
        {"left click on the lower half",
         [](Scenario& s) { Pressed(s, 100, 150, Button::Left, kLower); },
         {{100, SB_LINEDOWN}, {150, SB_ENDSCROLL}}},
        {"right click on the upper half",
         [](Scenario& s) { Pressed(s, 100, 150, Button::Right, kUpper); },
         {{100, SB_PAGEUP}, {150, SB_ENDSCROLL}}},
        {"right click on the lower half",
         [](Scenario& s) { Pressed(s, 100, 150, Button::Right, kLower); },
         {{100, SB_PAGEDOWN}, {150, SB_ENDSCROLL}}},
        {"shift left click on the upper half",
         [](Scenario& s) { Shifted(s, 100, 400, Button::Left, kUpper); },
         {{100, SB_TOP}, {100, SB_ENDSCROLL}}},
        {"shift left click on the lower half",
         [](Scenario& s) { Shifted(s, 100, 400, Button::Left, kLower); },
         {{100, SB_BOTTOM}, {100, SB_ENDSCROLL}}},
        {"shift right click on the upper half",
         [](Scenario& s) { Shifted(s, 100, 400, Button::Right, kUpper); },
         {{100, SB_THUMBPOSITION}, {100, SB_ENDSCROLL}}},
        {"shift right click on the lower half",
         [](Scenario& s) { Shifted(s, 100, 400, Button::Right, kLower); },
         {{100, SB_THUMBTRACK}, {100, SB_ENDSCROLL}}},
        {"shift click on the row between the halves",
         [](Scenario& s) { Shifted(s, 100, 400, Button::Left, kMid); },
         {{100, SB_ENDSCROLL}}},
        {"left held on the lower half",
         [](Scenario& s) { Pressed(s, 100, 420, Button::Left, kLower); },
         {{100, SB_LINEDOWN}, {300, SB_LINEDOWN}, {355, SB_LINEDOWN}, {410, SB_LINEDOWN}, {420, SB_ENDSCROLL}}},
        {"right held on the upper half",
         [](Scenario& s) { Pressed(s, 100, 360, Button::Right, kUpper); },
         {{100, SB_PAGEUP}, {300, SB_PAGEUP}, {355, SB_PAGEUP}, {360, SB_ENDSCROLL}}},
        {"held, moved from the upper to the lower half",
         [](Scenario& s) {
             // The release at 400 is scripted before this move at 320, because events run by their
             // time and not by the order of the calls. The tick at 300 still finds the upper half
             // and the one at 355 finds the lower.
             Pressed(s, 100, 400, Button::Left, kUpper);
             s.MoveTo(320, kX, kLower);
         },
         {{100, SB_LINEUP}, {300, SB_LINEUP}, {355, SB_LINEDOWN}, {400, SB_ENDSCROLL}}},
        {"held, moved off the control and back onto the other half",
         [](Scenario& s) {
             // The ticks at 355 and 410 find the cursor off the control and send nothing, yet the
             // timer keeps running. The cursor is back at 430, so the next step comes with the
             // tick at 465, and 500 comes before the one at 520.
             Pressed(s, 100, 500, Button::Left, kLower);
             s.MoveTo(320, kOffX, kOffY);
             s.MoveTo(430, kX, kUpper);
         },
         {{100, SB_LINEDOWN}, {300, SB_LINEDOWN}, {465, SB_LINEUP}, {500, SB_ENDSCROLL}}},
        {"held off the control until the release",
         [](Scenario& s) {
             // The cursor leaves before the first tick at 300, so no step repeats. The release is
             // still reported although it happens outside the control.
             Pressed(s, 100, 500, Button::Left, kUpper);
             s.MoveTo(150, kOffX, kOffY);
         },
         {{100, SB_LINEUP}, {500, SB_ENDSCROLL}}},
        {"pressed on the row between the halves, then moved onto the lower",
         [](Scenario& s) {
             // The press on the middle row sends no step but still starts the timer. The tick at
             // 300 finds the cursor on row 116, the first of the lower half, and the release at
             // 330 comes before the tick at 355.
             Pressed(s, 100, 330, Button::Left, kMid);
             s.MoveTo(150, kX, kMid + 1);
         },
         {{300, SB_LINEDOWN}, {330, SB_ENDSCROLL}}},
        {"pressed and released on the row between the halves",
         [](Scenario& s) { Pressed(s, 100, 250, Button::Left, kMid); },
         {{250, SB_ENDSCROLL}}},
        {"a right press and release during a left press",
         [](Scenario& s) {
             // The second button neither sends a page step nor ends the press: the left button's
             // tick at 300 still arrives, and the one end notification waits for the left release.
             Pressed(s, 100, 350, Button::Left, kUpper);
             s.ButtonDown(150, Button::Right);
             s.ButtonUp(200, Button::Right);
         },
         {{100, SB_LINEUP}, {300, SB_LINEUP}, {350, SB_ENDSCROLL}}},
        {"two quick clicks",
         [](Scenario& s) {
             // Each click releases 1 ms after it presses. The second press, 30 ms after the first,
             // must count as an ordinary line step and not as a jump to the top.
             s.MoveTo(50, kX, kUpper);
             s.Click(100, Button::Left);
             s.Click(130, Button::Left);
         },
         {{100, SB_LINEUP}, {101, SB_ENDSCROLL}, {130, SB_LINEUP}, {131, SB_ENDSCROLL}}},
        {"a release with no press",
         [](Scenario& s) {
             // With no press to end, not even an end notification may be sent.
             s.MoveTo(50, kX, kUpper);
             s.ButtonUp(100, Button::Left);
         },
         {}},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        c.script(s);
        // The end lies well after the last release at 500, so a timer that outlived its press
        // would add steps to the list.
        s.EndAt(800);
        HWND control = 0;
        testbody::RunBody(s, [&] {
            RegisterClasses();
            HWND host = Host();
            control = Arrow(host, 100, 100, 20, 30, kId);
            Loop();
        });
        std::vector<std::pair<uint32_t, WORD>> got;
        for (const Note& n : Notes()) {
            got.emplace_back(n.ms, n.code);
            EXPECT_EQ(n.id, kId);
            EXPECT_EQ(n.control, control);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(s.Live().Describe(), "");
        EXPECT_EQ(ArrowPressState.pressedButton, 0) << "the press ended";
    }
}

// The double-click messages jump at once with the halves of the last press; the class as
// registered never gets them from the system, so a test sends them.
TEST(SpinNotifications, DoubleClickMessagesJumpWithTheHalvesOfTheLastPress) {
    // The codes are those of the shift presses: top and bottom for the left button, the two thumb
    // codes for the right.
    const struct {
        UINT message;
        int y;
        std::vector<WORD> expected;
    } cases[] = {
        {WM_LBUTTONDBLCLK, kUpper, {SB_TOP, SB_ENDSCROLL}},
        {WM_LBUTTONDBLCLK, kLower, {SB_BOTTOM, SB_ENDSCROLL}},
        {WM_RBUTTONDBLCLK, kUpper, {SB_THUMBPOSITION, SB_ENDSCROLL}},
        {WM_RBUTTONDBLCLK, kLower, {SB_THUMBTRACK, SB_ENDSCROLL}},
        {WM_LBUTTONDBLCLK, kMid, {SB_ENDSCROLL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " at row " << c.y);
        Scenario s;
        s.MoveTo(50, kX, kUpper);
        // This click records the halves that the double-click message relies on later. It always
        // lands on the upper half, so the half chosen afterwards must come from the move at 200.
        s.Click(100, Button::Left);
        s.MoveTo(200, kX, c.y);
        s.EndAt(400);
        HWND control = 0;
        s.At(250, [&] {
            // Dropping the click's own notifications leaves only those that the sent message
            // causes.
            testbody::Log().clear();
            // Both parameters are zero, so the message carries no useful position and the cursor
            // decides which half is meant.
            SendMessage(control, c.message, 0, 0);
        });
        testbody::RunBody(s, [&] {
            RegisterClasses();
            control = Arrow(Host(), 100, 100, 20, 30, kId);
            Loop();
        });
        std::vector<WORD> got;
        for (const Note& n : Notes()) got.push_back(n.code);
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
