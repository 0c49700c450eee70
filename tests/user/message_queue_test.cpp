// The order in which the queue hands out messages, and what GetMessage waits for.
#include <gtest/gtest.h>

#include "drivers/headless/HeadlessDriver.h"
#include "support/RecordingTask.h"
#include "task.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

// Checks the order in which GetMessage hands out posted messages, input, paints and timers, and
// how it waits when there are none. Fetch takes up to count messages, dispatches them and returns
// their numbers, and their times if asked; it stops early on WM_QUIT. The tests post messages or
// schedule input on a scenario and compare what comes out inside RunBody. One test runs its task
// on a driver of its own, which counts how often the platform waits for events.
std::vector<UINT> Fetch(int count, std::vector<uint32_t>* times = nullptr) {
    std::vector<UINT> got;
    MSG msg;
    for (int i = 0; i < count && GetMessage(&msg, 0, 0, 0); ++i) {
        got.push_back(msg.message);
        if (times) times->push_back(msg.time);
        DispatchMessage(&msg);
    }
    return got;
}

}  // namespace

TEST(MessageQueue, PostedMessagesComeInOrderBeforePaintAndTimer) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 100, 100);  // visible: WM_PAINT is due
        // The timer is set before the messages are posted and still comes last, because it is not
        // due until 55 and has the lowest rank.
        SetTimer(w, 1, 55, nullptr);
        PostMessage(w, WM_USER + 1, 0, 0);
        PostMessage(w, WM_USER + 2, 0, 0);
        PostMessage(w, WM_USER + 3, 0, 0);
        std::vector<uint32_t> times;
        std::vector<UINT> got = Fetch(5, &times);
        EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT, WM_TIMER}));
        EXPECT_EQ(times.back(), 55u) << "the timer fires a period after it was set";
        KillTimer(w, 1);
        DestroyWindow(w);
    });
}

TEST(MessageQueue, InputComesAfterPostedMessagesAndBeforePaint) {
    Scenario s;
    // Down and up share the time 10, so the key-up is already due when the key-down has been read.
    s.KeyDown(10, 'A');
    s.KeyUp(10, 'A');
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 100, 100);
        MSG msg;
        // Wait for the key without taking the paint message.
        ASSERT_TRUE(GetMessage(&msg, 0, WM_KEYDOWN, WM_KEYDOWN));
        EXPECT_EQ(msg.time, 10u);
        // At this point a key-up, a posted message and a paint are waiting together, so Fetch
        // shows their rank and not the order in which they arose.
        PostMessage(w, WM_USER, 0, 0);
        InvalidateRect(w, nullptr, TRUE);
        EXPECT_EQ(Fetch(3), (std::vector<UINT>{WM_USER, WM_KEYUP, WM_PAINT}));
        DestroyWindow(w);
    });
}

TEST(MessageQueue, GetMessageGivesFalseForQuitWithItsCode) {
    Scenario s;
    RunBody(s, [] {
        // The 7 comes back as the wParam of WM_QUIT, and GetMessage gives 0 for that message.
        PostQuitMessage(7);
        MSG msg;
        EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 7);
    });
}

TEST(MessageQueue, SendMessageRunsTheProcedureBeforeReturning) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        Handle() = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            // The reply travels back as the result of SendMessage: 21 * 2 = 42.
            if (m == WM_USER) return wp * 2;
            return std::nullopt;
        };
        // Drops the messages of the window's creation, so that the log holds just the one that is
        // sent.
        Log().clear();
        EXPECT_EQ(SendMessage(w, WM_USER, 21, 0), 42);
        EXPECT_EQ(MessagesOf(w), std::vector<UINT>{WM_USER});
        // The handler is shared beyond this test, so it is taken out again before the window is
        // destroyed.
        Handle() = nullptr;
        DestroyWindow(w);
    });
}

TEST(MessageQueue, MessagesForADestroyedWindowAreDropped) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND gone = Popup(0, 0, 10, 10);
        HWND stays = Popup(0, 0, 10, 10);
        PostMessage(gone, WM_USER, 0, 0);
        PostMessage(stays, WM_USER + 1, 0, 0);
        DestroyWindow(gone);
        MSG msg;
        // The range covers both posted numbers. The message for the destroyed window was posted
        // first, so it would come out here if it were still queued.
        ASSERT_TRUE(GetMessage(&msg, 0, WM_USER, WM_USER + 1));
        EXPECT_EQ(msg.hwnd, stays);
        EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
        DestroyWindow(stays);
    });
}

TEST(MessageQueue, KeyPressGivesKeyDownThenCharThenKeyUp) {
    Scenario s;
    s.Key(5, VK_RETURN);
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        // Keys go to the window with the focus, so the rest of the test depends on the new popup
        // having it.
        ASSERT_EQ(GetFocus(), w);
        std::vector<std::pair<UINT, WPARAM>> got;
        MSG msg;
        // The range runs from WM_KEYDOWN to WM_SYSCHAR and so takes in key and character messages
        // while leaving the paint alone.
        while (got.size() < 3 && GetMessage(&msg, 0, WM_KEYDOWN, WM_SYSCHAR)) {
            got.emplace_back(msg.message, msg.wParam);
            // Makes the WM_CHAR from the key-down just read. It has to run before the next fetch,
            // so that the character comes ahead of the key-up.
            TranslateMessage(&msg);
        }
        EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{
                           {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 0x0D}, {WM_KEYUP, VK_RETURN}}));
        DestroyWindow(w);
    });
}

TEST(MessageQueue, AltAndF10AreSystemKeys) {
    struct Case {
        std::vector<uint16_t> held;
        uint16_t key;
        UINT down, up;
    };
    const Case cases[] = {
        {{}, 'X', WM_KEYDOWN, WM_KEYUP},
        {{VK_MENU}, 'X', WM_SYSKEYDOWN, WM_SYSKEYUP},
        {{}, VK_F10, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {{VK_SHIFT}, VK_F1, WM_KEYDOWN, WM_KEYUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Scenario s;
        // Held keys go down at 1, before the tested key at 5, and are not released.
        for (uint16_t held : c.held) s.KeyDown(1, held);
        s.Key(5, c.key);
        std::vector<MSG> keys;
        RunBody(s, [&] {
            RegisterRecorder();
            HWND w = Popup(0, 0, 10, 10);
            MSG msg;
            // A held key sends messages of its own in this range, so those whose wParam is another
            // key are skipped. The loop ends once the tested key's down and up are both in.
            while (GetMessage(&msg, 0, WM_KEYDOWN, WM_SYSCHAR))
                if (msg.wParam == c.key) {
                    keys.push_back(msg);
                    if (keys.size() == 2) break;
                }
            DestroyWindow(w);
        });
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].message, c.down);
        EXPECT_EQ(keys[1].message, c.up);
    }
}

TEST(MessageQueue, GetKeyStateFollowsTheKeysRead) {
    Scenario s;
    s.KeyDown(1, VK_SHIFT);
    s.KeyUp(3, VK_SHIFT);
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        MSG msg;
        // The key state changes when the message is read, not when the key is pressed, so the
        // state is checked right after each read.
        GetMessage(&msg, 0, WM_KEYDOWN, WM_KEYDOWN);
        EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "down: high bit set";
        GetMessage(&msg, 0, WM_KEYUP, WM_KEYUP);
        EXPECT_GE(GetKeyState(VK_SHIFT), 0);
        DestroyWindow(w);
    });
}

TEST(MessageQueue, MouseGoesToTheWindowUnderTheCursorOrToTheCapture) {
    Scenario s;
    s.MoveTo(10, 150, 50);  // over the right-hand window
    s.MoveTo(20, 50, 50);   // over the left-hand one, but it is captured by the right
    RunBody(s, [] {
        RegisterRecorder();
        // The two popups lie side by side: this one covers x from 0 to 99, the other from 100 to
        // 199.
        HWND left = Popup(0, 0, 100, 100);
        HWND right = Popup(100, 0, 100, 100);
        MSG msg;
        ASSERT_TRUE(GetMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE));
        EXPECT_EQ(msg.hwnd, right);
        // The screen position 150 less the window's left edge at 100 gives 50.
        EXPECT_EQ(LOWORD(msg.lParam), 50) << "client coordinates";
        SetCapture(right);
        ASSERT_TRUE(GetMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE));
        EXPECT_EQ(msg.hwnd, right);
        // The captured window gets positions outside itself: 50 - 100 = -50. LOWORD is unsigned
        // and would give 65486, hence the cast to a signed 16-bit value.
        EXPECT_EQ(static_cast<int16_t>(LOWORD(msg.lParam)), -50);
        EXPECT_EQ(HIWORD(GetMessagePos()), 50);
        EXPECT_EQ(GetMessageTime(), 20);
        ReleaseCapture();
        DestroyWindow(left);
        DestroyWindow(right);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

namespace {

// Counts how often the platform asks the driver to wait.
class CountingDriver : public platform::HeadlessDriver {
public:
    using HeadlessDriver::HeadlessDriver;
    // Counts the call before passing it on unchanged, so the timing is that of the headless
    // driver.
    bool WaitEvent(uint64_t deadline, platform::InputEvent& event) override {
        ++waits;
        return HeadlessDriver::WaitEvent(deadline, event);
    }
    int waits = 0;
};

// The task procedure is a plain function and is not given the driver, so it reaches it through
// this pointer, which must be set before RunTask.
CountingDriver* counting = nullptr;

// Returns how many driver waits a single GetMessage needed to reach the timer, or -1 if something
// other than the timer came or the time was wrong.
int16_t WaitForOneTimer(HINSTANCE, HINSTANCE, LPSTR, int16_t) {
    RegisterRecorder();
    HWND w = Popup(0, 0, 10, 10);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    // Taken after the queue has been emptied, so that the count covers just the wait for the
    // timer.
    int before = counting->waits;
    uint32_t start = counting->NowMs();
    SetTimer(w, 1, 5000, nullptr);
    // Called once, so whatever comes first is judged: it must be WM_TIMER, exactly 5000 after the
    // start.
    GetMessage(&msg, 0, 0, 0);
    int waited = counting->waits - before;
    bool onTime = msg.message == WM_TIMER && counting->NowMs() == start + 5000;
    KillTimer(w, 1);
    DestroyWindow(w);
    return static_cast<int16_t>(onTime ? waited : -1);
}

}  // namespace

TEST(MessageQueue, GetMessageSleepsInTheDriverUntilTheTimerIsDue) {
    platform::HeadlessOptions options;
    // Lies well past the timer's 5000, so the end of the run cannot cut the wait short.
    options.endMs = 60000;
    CountingDriver driver(options);
    counting = &driver;
    int waited = platform::RunTask(driver, {}, WaitForOneTimer, "");
    // The -1 for a wrong message or time fails here too, since it is below 1.
    EXPECT_GE(waited, 1);
    EXPECT_LE(waited, 2) << "a look for input, then one wait to the deadline: no polling";
}

TEST(MessageQueue, RegisteredMessagesAreStablePerTextInAnyCase) {
    Scenario s;
    RunBody(s, [] {
        UINT a = RegisterWindowMessage("ScreenSaver.Test");
        UINT b = RegisterWindowMessage("SCREENSAVER.TEST");
        UINT c = RegisterWindowMessage("Other");
        // Registered messages have numbers from 0xC000 up, clear of WM_USER and the system's own.
        EXPECT_GE(a, 0xC000);
        EXPECT_EQ(a, b);
        EXPECT_NE(a, c);
        EXPECT_GE(c, 0xC000);
        EXPECT_EQ(RegisterWindowMessage(""), 0);
        EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
    });
}

TEST(MessageQueue, RegisterWindowMessageCanBeMadeToFail) {
    Scenario s;
    // The text is the one that gets a number in the test above, so the 0 comes from the injected
    // failure and not from the text.
    s.FailRegisterWindowMessage();
    RunBody(s, [] { EXPECT_EQ(RegisterWindowMessage("ScreenSaver.Test"), 0); });
}
