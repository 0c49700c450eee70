// What the display and its window manager do to the task: the keyboard focus taken by
// another program and given back, and the window manager's request to close the window.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    bool operator==(const Seen&) const = default;
};

// The activation news one window had from the log, in order.
std::vector<Seen> ActivationNews(HWND hwnd) {
    std::vector<Seen> seen;
    for (const Received& r : Log())
        if (r.hwnd == hwnd && (r.message == WM_NCACTIVATE || r.message == WM_ACTIVATE || r.message == WM_ACTIVATEAPP ||
                               r.message == WM_KILLFOCUS || r.message == WM_SETFOCUS))
            seen.push_back({r.message, r.message == WM_KILLFOCUS || r.message == WM_SETFOCUS ? WPARAM{0} : r.wParam});
    return seen;
}

TEST(DisplayFocus, AnotherProgramTakingTheFocusDeactivatesTheTaskUntilItComesBack) {
    Scenario s;
    HWND w = 0, other = 0;
    s.FocusLost(100);
    s.At(150, [&] {
        EXPECT_EQ(GetActiveWindow(), 0);
        EXPECT_EQ(GetFocus(), 0);
        EXPECT_EQ(ActivationNews(w),
                  (std::vector<Seen>{
                      {WM_NCACTIVATE, FALSE}, {WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATEAPP, FALSE}, {WM_KILLFOCUS, 0}}));
        EXPECT_EQ(ActivationNews(other), (std::vector<Seen>{{WM_ACTIVATEAPP, FALSE}}))
            << "every top-level window of the task hears that it lost activation";
        Log().clear();
    });
    s.FocusGained(200);
    s.At(250, [&] {
        EXPECT_EQ(GetActiveWindow(), w) << "the window that was active";
        EXPECT_EQ(GetFocus(), w);
        EXPECT_EQ(ActivationNews(w),
                  (std::vector<Seen>{
                      {WM_ACTIVATEAPP, TRUE}, {WM_NCACTIVATE, TRUE}, {WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}}));
    });
    s.EndAt(300);
    RunBody(s, [&] {
        RegisterRecorder();
        other = Popup(0, 0, 10, 10);
        w = Popup(20, 20, 10, 10);
        Log().clear();
        Loop();
    });
    EXPECT_TRUE(s.Unrun().empty());
}

// A key can reach the task before the display says that the focus came back (or instead):
// the key itself brings the activation back, and reaches the window that had the focus.
TEST(DisplayFocus, AKeyAfterTheFocusWasTakenReachesTheWindowThatHadIt) {
    Scenario s;
    HWND w = 0;
    s.FocusLost(100);
    s.Key(200, 'A');
    s.EndAt(300);
    RunBody(s, [&] {
        RegisterRecorder();
        w = Popup(0, 0, 10, 10);
        Loop();
    });
    std::vector<Received> keys = Logged(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, w);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('A'));
}

TEST(DisplayFocus, ASecondLossWhileInactiveSaysNothingMore) {
    Scenario s;
    s.FocusLost(100);
    s.FocusLost(150);
    s.EndAt(300);
    RunBody(s, [] {
        RegisterRecorder();
        Popup(0, 0, 10, 10);
        Log().clear();
        Loop();
    });
    EXPECT_EQ(Logged(WM_ACTIVATEAPP).size(), 1u);
}

// The window manager's close request comes as the press of Alt+F4 that it stands for: the
// window with the focus answers it, and by default closes.
TEST(DisplayFocus, TheCloseRequestIsAltF4ForTheFocusWindow) {
    Scenario s;
    HWND w = 0;
    s.CloseRequest(100);
    s.At(200, [&] { EXPECT_FALSE(IsWindow(w)) << "closed, as Alt+F4 closes a window"; });
    s.EndAt(300);
    RunBody(s, [&] {
        RegisterRecorder();
        w = Popup(0, 0, 10, 10);
        Loop();
    });
    std::vector<Received> presses = Logged(WM_SYSKEYDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].hwnd, w);
    EXPECT_EQ(presses[0].wParam, static_cast<WPARAM>(VK_F4));
    EXPECT_TRUE(presses[0].lParam & (1L << 29)) << "with Alt held";
    std::vector<Received> commands = Logged(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
}

}  // namespace
