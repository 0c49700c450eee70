// The system menu: its items and their states, and its loop, opened from the keyboard or
// the system-menu box.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "user/MenuTracker.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dlgtest;
using platform::MenuTracker;
using platform::testing::Button;
using platform::testing::Scenario;

// Tests the system menu through its item states, read and set with GetMenuState and
// EnableMenuItem, and through timed keys and clicks, with MenuTracker::Popup telling whether the
// menu is open. The fixture stores a dialog with OK and Cancel as template 1; RunDialog(1) runs it
// while the timed steps act on it. A test that has to step in when the dialog starts sets
// testbody::Handle before the run. The SystemKeys tests at the end use a plain window with their
// own message loop instead of a dialog.
class SystemMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates and handler are shared between tests, so both start empty. A handler left over
        // from an earlier test could refer to local variables that no longer exist.
        Templates().clear();
        testbody::Handle() = nullptr;
        Templates()[1] = Template({{"button", IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 40, 14},
                                   {"button", IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 60, 10, 40, 14}});
    }
};

// Space is pressed at t + 1, while Alt is held from t to t + 3. The result, t + 5, lies after all
// of these, so further keys can be timed from it: 100 gives 105.
uint32_t AltSpace(Scenario& s, uint32_t t) {
    s.KeyDown(t, VK_MENU);
    s.Key(t + 1, VK_SPACE);
    s.KeyUp(t + 3, VK_MENU);
    return t + 5;
}

TEST_F(SystemMenuTest, StatesAndRevert) {
    Scenario s;
    s.At(100, [] {
        HWND d = Dialog();
        HMENU menu = GetSystemMenu(d, FALSE);
        ASSERT_NE(menu, 0);
        EXPECT_EQ(GetSystemMenu(d, FALSE), menu) << "one copy per window";
        // A state of 0 means the item is there and enabled. A missing item gives 0xFFFF, so the
        // two cannot be confused.
        EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), 0u);
        EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), 0u);
        EXPECT_EQ(GetMenuState(menu, 0x1234, MF_BYCOMMAND), 0xFFFFu) << "no such item";
        // EnableMenuItem returns the state before the change: 0 here, and the two flags set here
        // when Close is enabled again below.
        EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), 0);
        EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED | MF_GRAYED));
        EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED), MF_DISABLED | MF_GRAYED);
        EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND), -1);
        // Greys Close again, so that the fresh copy fetched after the revert can be told from this
        // changed one.
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        // TRUE throws away the window's own copy and gives 0. The old handle then no longer leads
        // to any item.
        EXPECT_EQ(GetSystemMenu(d, TRUE), 0);
        EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), 0xFFFFu) << "the copy is gone";
        EXPECT_EQ(GetMenuState(GetSystemMenu(d, FALSE), SC_CLOSE, MF_BYCOMMAND), 0u) << "a fresh copy is the default";
        // Ends the modal dialog, without which RunDialog would go on waiting.
        EndDialog(d, 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

// A dialog's menu holds Move and Close only; another window's the whole classic list, with
// what cannot be done greyed.
TEST_F(SystemMenuTest, ADialogListsMoveAndCloseOnly) {
    const struct {
        UINT command;
        UINT inDialog, inWindow;  // GetMenuState; 0xFFFF: no such item
    } items[] = {
        {SC_MOVE, 0, 0},
        {SC_CLOSE, 0, 0},
        {SC_RESTORE, 0xFFFF, MF_GRAYED},
        {SC_SIZE, 0xFFFF, MF_GRAYED},
        {SC_MINIMIZE, 0xFFFF, MF_GRAYED},
        {SC_MAXIMIZE, 0xFFFF, MF_GRAYED},
        {SC_TASKLIST, 0xFFFF, 0},
    };
    Scenario s;
    s.At(100, [&] {
        HWND d = Dialog();
        testbody::RegisterRecorder();
        // WS_SYSMENU gives this window a system menu. It is no dialog, so it should get the longer
        // list.
        HWND w = CreateWindowEx(0, "Recorder", "Plain", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 80, 0, 0,
                                testbody::kInstance, nullptr);
        for (const auto& item : items) {
            SCOPED_TRACE(item.command);
            EXPECT_EQ(GetMenuState(GetSystemMenu(d, FALSE), item.command, MF_BYCOMMAND), item.inDialog);
            EXPECT_EQ(GetMenuState(GetSystemMenu(w, FALSE), item.command, MF_BYCOMMAND), item.inWindow);
        }
        DestroyWindow(w);
        EndDialog(d, 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

TEST_F(SystemMenuTest, AltSpaceOpensItEscClosesItAndTheFilterSeesMenuCode) {
    // The filter is installed as a plain function and can capture nothing, so it writes to a
    // static. The clear matters when the test is repeated within one process, since a static keeps
    // its contents.
    static std::vector<int16_t> codes;
    codes.clear();
    struct Filter {
        static LRESULT Proc(int16_t code, WPARAM, LPARAM) {
            codes.push_back(code);
            // 0 discards nothing, so the menu and the dialog still get their keys while the filter
            // looks on.
            return 0;
        }
    };
    Scenario s;
    uint32_t t = AltSpace(s, 100);
    HWND popup = 0;
    s.At(t + 10, [&] {
        popup = MenuTracker::Popup();
        EXPECT_NE(popup, 0);
        EXPECT_TRUE(IsWindowVisible(popup));
        EXPECT_EQ(GetActiveWindow(), Dialog()) << "the menu takes no activation";
    });
    // With t at 105, this Esc comes at 125 and closes the menu. The second, at 145, reaches the
    // dialog and cancels it, which gives the IDCANCEL checked at the end.
    s.Key(t + 20, VK_ESCAPE);
    s.At(t + 30, [&] {
        EXPECT_EQ(MenuTracker::Popup(), 0);
        EXPECT_FALSE(IsWindow(popup));
        EXPECT_NE(Dialog(), 0) << "Esc closed the menu only";
    });
    s.Key(t + 40, VK_ESCAPE);
    int16_t result = 0;
    RunTaskWith(s, [&] {
        FARPROC hook = MakeProcInstance(reinterpret_cast<FARPROC>(Filter::Proc), testbody::kInstance);
        SetWindowsHook(WH_MSGFILTER, hook);
        result = RunDialog(1);
        UnhookWindowsHook(WH_MSGFILTER, hook);
        FreeProcInstance(hook);
        // Counted after the hook is removed and its instance freed, so anything left over comes
        // from the dialog or its menu.
        EXPECT_EQ(platform::Live().Total(), 0) << platform::Live().Describe();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(std::find(codes.begin(), codes.end(), MSGF_MENU), codes.end());
}

struct CloseCase {
    const char* what;
    bool greyed;
    std::vector<uint16_t> keys;
    // True for the greyed Close alone: the key is refused and the menu stays open.
    bool menuOpenAfter;
};

// The keyboard opens a dialog's menu on its first item, Move; one step down is Close.
const CloseCase kCloseCases[] = {
    {"C", false, {'C'}, false},
    {"Down to Close, Enter", false, {VK_DOWN, VK_RETURN}, false},
    {"C on a greyed Close", true, {'C'}, true},
    {"Alt closes the menu", false, {VK_MENU}, false},
};

class SystemMenuClose : public SystemMenuTest, public ::testing::WithParamInterface<CloseCase> {};

// Choosing Close (its mnemonic C, or Enter on it) is Cancel; a greyed Close cannot be chosen.
TEST_P(SystemMenuClose, ChoosingClose) {
    const CloseCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Scenario s;
    testbody::Handle() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        // Close is greyed while the dialog is being set up, before the first key arrives.
        // Returning no value leaves the message to the usual handling.
        if (message == WM_INITDIALOG && c.greyed)
            EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return std::nullopt;
    };
    uint32_t t = AltSpace(s, 100);
    // Keys are 10 apart, counted from 105: a first key comes at 115, a second at 125.
    for (uint16_t vk : c.keys) s.Key(t += 10, vk);
    // Kept apart because t moves on below when Esc keys are added.
    const uint32_t lastKey = t;
    // True for the first two rows. A greyed Close cannot be chosen, and Alt leaves the menu
    // without choosing.
    const bool closeChosen = !c.greyed && c.keys[0] != VK_MENU;
    bool menuOpen = false;
    if (!closeChosen) {
        s.At(t + 20, [&] {
            menuOpen = MenuTracker::Popup() != 0;
            EXPECT_NE(Dialog(), 0);
        });
        // What is still open then closes with Esc: the menu first, then the dialog.
        if (c.menuOpenAfter) s.Key(t += 30, VK_ESCAPE);
        // For the greyed row the key comes at 115, the look at 135, the Esc for the menu at 145
        // and the Esc for the dialog at 175. For the Alt row the menu is already closed, so the
        // one Esc at 145 goes to the dialog.
        s.Key(t += 30, VK_ESCAPE);
    }
    // Stops the run if nothing closes the dialog. The time check at the end relies on this limit,
    // since a dialog that Esc ended must finish before it.
    s.EndAt(t + 100);
    int16_t result = 0;
    RunTaskWith(s, [&] { result = RunDialog(1); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(menuOpen, c.menuOpenAfter);
    // IDCANCEL alone does not show what ended the dialog, so the clock decides: a chosen Close
    // ends it within 1 of the last key.
    if (closeChosen)
        EXPECT_LE(s.Now(), lastKey + 1) << "Close chosen ends the dialog at once";
    else
        EXPECT_LT(s.Now(), t + 100) << "Esc ended the dialog";
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemMenuClose, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             // Builds the test's name from the words of the row's description.
                             return testname::Words(info.param.what);
                         });

TEST_F(SystemMenuTest, TheBoxOpensItAndAClickElsewhereClosesIt) {
    Scenario s;
    // The dialog moves to (100, 100): its box is inside the frame at the caption's left.
    testbody::Handle() = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            RECT r;
            GetWindowRect(hwnd, &r);
            // Keeps the dialog's size and changes its place alone, so that the click at (110, 110)
            // falls 10 right of and 10 below its corner, on the box.
            MoveWindow(hwnd, 100, 100, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top),
                       FALSE);
        }
        return std::nullopt;
    };
    s.MoveTo(100, 110, 110);
    s.Click(110, Button::Left);
    bool opened = false, closed = false;
    s.At(150, [&] { opened = MenuTracker::Popup() != 0; });
    s.MoveTo(200, 900, 700);
    s.Click(210, Button::Left);
    // Both parts are needed: without the look at the dialog, a click that closed everything would
    // pass too.
    s.At(250, [&] { closed = MenuTracker::Popup() == 0 && Dialog() != 0; });
    // Ends the dialog so that RunDialog returns; the menu is closed by then.
    s.Key(300, VK_ESCAPE);
    int16_t result = 0;
    RunTaskWith(s, [&] { result = RunDialog(1); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace

namespace {

// The system's keys reach the active window as system commands, in a dialog or not.
TEST(SystemKeys, BecomeSystemCommandsToTheActiveWindow) {
    Scenario s;
    // Alt is held from 100 to 109 and Shift from 105 to 108, so the presses are Alt+F4, Alt+Esc
    // and Alt+Shift+Esc, followed by Ctrl+Esc once Alt is up. They match the four commands
    // expected below, in that order.
    s.KeyDown(100, VK_MENU);
    s.Key(101, VK_F4);
    s.Key(103, VK_ESCAPE);
    s.KeyDown(105, VK_SHIFT);
    s.Key(106, VK_ESCAPE);
    s.KeyUp(108, VK_SHIFT);
    s.KeyUp(109, VK_MENU);
    s.KeyDown(110, VK_CONTROL);
    s.Key(111, VK_ESCAPE);
    s.KeyUp(113, VK_CONTROL);
    s.Key(115, VK_ESCAPE);  // Esc alone is no system key
    s.At(200, [] { PostQuitMessage(0); });
    std::vector<WPARAM> commands;
    testbody::RunBody(s, [&] {
        testbody::RegisterRecorder();
        HWND w = testbody::Popup(0, 0, 200, 100);
        testbody::Handle() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Answering the command here keeps SC_CLOSE from closing the window, which has to stay
            // for the keys that follow.
            if (message == WM_SYSCOMMAND) return 0;  // noted, not carried out
            return std::nullopt;
        };
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // The log also holds other messages, so it is narrowed to this window's system commands.
        // Their wParam is compared whole with the SC_ values.
        for (const testbody::Received& r : testbody::Log())
            if (r.hwnd == w && r.message == WM_SYSCOMMAND) commands.push_back(r.wParam);
        DestroyWindow(w);
    });
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE, SC_NEXTWINDOW, SC_PREVWINDOW, SC_TASKLIST}));
}

// A window without WS_SYSMENU has no system menu: Alt+Space opens nothing.
TEST(SystemKeys, AltSpaceOpensNoMenuWithoutASystemMenu) {
    Scenario s;
    s.KeyDown(100, VK_MENU);
    s.Key(101, VK_SPACE);
    s.KeyUp(103, VK_MENU);
    // Starts as true so that the test fails if the look at 150 does not take place.
    bool opened = true;
    s.At(150, [&] {
        opened = platform::MenuTracker::Popup() != 0;
        PostQuitMessage(0);
    });
    testbody::RunBody(s, [&] {
        testbody::RegisterRecorder();
        HWND w = testbody::Popup(0, 0, 200, 100);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        DestroyWindow(w);
    });
    EXPECT_FALSE(opened);
}

}  // namespace
