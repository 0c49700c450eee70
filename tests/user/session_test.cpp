// The end of the session: every window goes, loops end, nothing hangs.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"
#include "user/MessageQueue.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

// A well-behaved window: releases what it holds on WM_DESTROY and quits.
HDC heldDc = 0;
// Each message is recorded before it is handled, so the test can read the order of destruction
// from the log. What WM_CREATE takes, a DC and a timer, WM_DESTROY gives back; the final count of
// zero live objects depends on it.
LRESULT TidyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            heldDc = GetDC(hwnd);
            SetTimer(hwnd, 1, 100, nullptr);
            return 0;
        case WM_DESTROY:
            ReleaseDC(hwnd, heldDc);
            KillTimer(hwnd, 1);
            PostQuitMessage(3);
            return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

TEST(Session, EndingDestroysEveryWindowOwnedOnesFirstAndLeavesNothingAlive) {
    Scenario s;
    s.EndAt(1000);
    WPARAM quitCode = 0;
    uint32_t endedAt = 0;
    RunBody(s, [&] {
        WNDCLASS wc{};
        wc.lpfnWndProc = TidyProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Tidy";
        RegisterClass(&wc);
        RegisterRecorder();
        HWND main = CreateWindowEx(0, "Tidy", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, kInstance, nullptr);
        HWND owned = Popup(10, 10, 20, 20, 0, "Recorder", main);
        // Drops the messages of window creation, so the log holds only what the loop and the
        // ending bring.
        Log().clear();
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
        // GetMessage returns zero on WM_QUIT but still fills msg, so wParam is the 3 that TidyProc
        // posted.
        quitCode = msg.wParam;
        endedAt = s.Now();
        std::vector<HWND> destroyed;
        for (const Received& r : Log())
            if (r.message == WM_DESTROY) destroyed.push_back(r.hwnd);
        EXPECT_EQ(destroyed, (std::vector<HWND>{owned, main}));
        EXPECT_TRUE(platform::SessionEnding());
        EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "and again, at once";
    });
    EXPECT_EQ(endedAt, 1000u);
    EXPECT_EQ(quitCode, 3u);
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(Session, ATaskWithNothingToWaitForEndsInsteadOfHanging) {
    Scenario s;
    // With the end put off as far as it goes, the return must come from there being nothing left
    // to wait for.
    s.EndAt(UINT32_MAX);
    RunBody(s, [] {
        MSG msg;
        EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "no window, no timer, no input: the session ends";
    });
}

TEST(Session, APeekingLoopEndsToo) {
    Scenario s;
    s.EndAt(50);
    RunBody(s, [] {
        MSG msg{};
        // The cap turns a session that never ends into a failure instead of a hang. Finding
        // WM_QUIT stops the loop before the increment, so success leaves rounds below 100000.
        int rounds = 0;
        while (rounds < 100000 && !(PeekMessage(&msg, 0, 0, 0, PM_REMOVE) && msg.message == WM_QUIT)) ++rounds;
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_LT(rounds, 100000);
    });
}
