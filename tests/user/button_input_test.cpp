// Push buttons, check boxes and group boxes under a scripted mouse and keyboard.
#include <gtest/gtest.h>

#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Button;
using platform::testing::Scenario;

namespace {

// The button sits at (100, 50) to (160, 73) on the screen: the host is at the origin.
constexpr int kInsideX = 130, kInsideY = 60, kOutsideX = 300, kOutsideY = 150;

// What RunButton read at 900 ms. The -1 stays only if that reading never ran, which keeps it apart
// from a true count or check state of 0.
struct Outcome {
    int clicks = -1;
    LRESULT checked = -1;
};

// Runs whatever input the caller has already scripted on the scenario against one button of the
// given style. It adds its own reading at 900 and the end of the session at 1000, so the caller's
// input has to be over before 900.
Outcome RunButton(Scenario& s, DWORD style, bool disabled = false) {
    Outcome run;
    HWND button = 0;
    s.At(900, [&] {
        run.clicks = CountOf(BN_CLICKED);
        // Read inside the task, because the button has to exist when the message is sent.
        run.checked = SendMessage(button, BM_GETCHECK, 0, 0);
    });
    s.EndAt(1000);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        button = MakeControl(host, "button", "Press", style, 100, 50, 60, 23, 42);
        if (disabled) EnableWindow(button, FALSE);
        // Lets the tests press Space without clicking the button first.
        SetFocus(button);
        Loop();
    });
    return run;
}

}  // namespace

TEST(ButtonInput, PushButtonClicksOnlyWhenReleasedInside) {
    struct Case {
        const char* name;
        int downX, downY, upX, upY;
        int clicks;
    };
    // Only the first and last rows have both ends inside the button, and only they expect a click.
    const Case cases[] = {
        {"press and release inside", kInsideX, kInsideY, kInsideX, kInsideY, 1},
        {"press inside, release outside", kInsideX, kInsideY, kOutsideX, kOutsideY, 0},
        {"press outside, release inside", kOutsideX, kOutsideY, kInsideX, kInsideY, 0},
        {"leave and come back before releasing", kInsideX, kInsideY, kInsideX + 5, kInsideY, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.MoveTo(10, c.downX, c.downY);
        s.ButtonDown(20, Button::Left);
        // Each case passes through the outside point while the button is held, so even the first
        // row, (130, 60) to (300, 150) and back, leaves before its release.
        s.MoveTo(30, kOutsideX, kOutsideY);
        s.MoveTo(40, c.upX, c.upY);
        s.ButtonUp(50, Button::Left);
        EXPECT_EQ(RunButton(s, BS_PUSHBUTTON).clicks, c.clicks);
    }
}

TEST(ButtonInput, NotificationCarriesTheIdAndTheButton) {
    Scenario s;
    s.MoveTo(10, kInsideX, kInsideY);
    s.Click(20, Button::Left);
    std::vector<Notification> got;
    // Copied while the task runs, well after the click at 20 and before the session ends.
    s.At(500, [&] { got = Notifications(); });
    RunButton(s, BS_PUSHBUTTON);
    // Stops the test here if the count is wrong, since the next lines index the first entry.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 42);
    EXPECT_EQ(got[0].code, BN_CLICKED);
    EXPECT_NE(got[0].control, 0);
}

TEST(ButtonInput, SpaceClicksOnRelease) {
    Scenario s;
    s.KeyDown(10, VK_SPACE);
    int duringPress = -1;
    // Falls between the key down at 10 and the key up at 100, so a click sent on the press would
    // show up as 1.
    s.At(50, [&] { duringPress = CountOf(BN_CLICKED); });
    s.KeyUp(100, VK_SPACE);
    EXPECT_EQ(RunButton(s, BS_DEFPUSHBUTTON).clicks, 1);
    EXPECT_EQ(duringPress, 0) << "the press only shows the pushed look";
}

TEST(ButtonInput, AutoCheckBoxTogglesOnClickAndSpaceBeforeNotifying) {
    Scenario s;
    s.MoveTo(10, kInsideX, kInsideY);
    s.Click(20, Button::Left);
    // Only 20 ms after the first click, and it still has to count as a click of its own.
    s.Click(40, Button::Left);
    s.Key(60, VK_SPACE);
    Outcome run = RunButton(s, BS_AUTOCHECKBOX);
    EXPECT_EQ(run.clicks, 3);
    // Three toggles from 0 go 1, 0, 1; a lost one would leave the box unchecked.
    EXPECT_EQ(run.checked, 1) << "on, off, on";
}

TEST(ButtonInput, ParentReadsTheNewCheckInItsNotification) {
    Scenario s;
    s.MoveTo(10, kInsideX, kInsideY);
    s.Click(20, Button::Left);
    std::vector<LRESULT> seen;
    s.EndAt(300);
    testbody::RunBody(s, [&] {
        platform::RegisterSystemControls();
        // The window class of this host runs RecordingProc, which is what brings its WM_COMMAND to
        // the handler below. The brush is a system colour index plus one, as window classes
        // expect.
        testbody::RegisterRecorder("CheckHost", static_cast<HBRUSH>(COLOR_BTNFACE + 1));
        HWND host = CreateWindowEx(0, "CheckHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, 0, 0, testbody::kInstance,
                                   nullptr);
        HWND box = MakeControl(host, "button", "Box", BS_AUTOCHECKBOX, 100, 50, 60, 23, 5);
        testbody::Handle() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Asks the box from inside the notification: 1 comes back only if the toggle happened
            // before the parent was told.
            if (m == WM_COMMAND) seen.push_back(SendMessage(box, BM_GETCHECK, 0, 0));
            // Leaves each message, WM_COMMAND included, to the default procedure.
            return std::nullopt;
        };
        Loop();
        // The handler refers to a local of this body, so it must not outlive it.
        testbody::Handle() = nullptr;
    });
    // One entry also means that a single click sent a single WM_COMMAND.
    EXPECT_EQ(seen, (std::vector<LRESULT>{1}));
}

TEST(ButtonInput, DisabledButtonTakesNoClickAndNoSpace) {
    Scenario s;
    s.MoveTo(10, kInsideX, kInsideY);
    s.Click(20, Button::Left);
    s.Key(60, VK_SPACE);
    Outcome run = RunButton(s, BS_AUTOCHECKBOX, /*disabled=*/true);
    EXPECT_EQ(run.clicks, 0);
    // 0 and not -1: the state was read, and neither the click nor Space changed it.
    EXPECT_EQ(run.checked, 0);
}

TEST(ButtonInput, GroupBoxTakesNoClick) {
    Scenario s;
    s.MoveTo(10, kInsideX, kInsideY);
    s.Click(20, Button::Left);
    s.Key(60, VK_SPACE);
    EXPECT_EQ(RunButton(s, BS_GROUPBOX).clicks, 0);
}

TEST(ButtonInput, DialogCodesFollowTheStyleAndSetStyleSwitchesDefault) {
    Scenario s;
    // Nothing is scripted and no loop runs: SendMessage gives its answer directly.
    testbody::RunBody(s, [] {
        HWND host = MakeHost();
        HWND push = MakeControl(host, "button", "OK", BS_PUSHBUTTON, 0, 0, 40, 20, 1);
        HWND box = MakeControl(host, "button", "Box", BS_AUTOCHECKBOX, 0, 30, 40, 20, 2);
        HWND group = MakeControl(host, "button", "Group", BS_GROUPBOX, 0, 60, 40, 20, 3);
        EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
        SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
        EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
        // The low four bits hold the button type, the part that BM_SETSTYLE replaces.
        EXPECT_EQ(GetWindowLong(push, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
        EXPECT_TRUE(GetWindowLong(push, GWL_STYLE) & WS_CHILD) << "other style bits stay";
        SendMessage(push, BM_SETSTYLE, BS_PUSHBUTTON, 1);
        EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
        EXPECT_EQ(SendMessage(box, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
        // A group box answers like static text, so a dialog does not treat it as a button.
        EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        SendMessage(push, BM_SETCHECK, 1, 0);
        EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0) << "a push button has no check";
        SendMessage(box, BM_SETCHECK, 2, 0);
        EXPECT_NE(SendMessage(box, BM_GETCHECK, 0, 0), 0) << "any nonzero value checks";
    });
}
