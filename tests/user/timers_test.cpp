// Timer periods, replacement, and the rule that timer messages never pile up.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/headless/HeadlessDriver.h"
#include "support/RecordingTask.h"
#include "task.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

// The virtual time of the next WM_TIMER, dispatching whatever comes before it.
uint32_t NextTick(UINT* id = nullptr) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // The tick is returned undispatched, so neither a window procedure nor a callback sees it;
        // a test of dispatch needs its own loop.
        if (msg.message == WM_TIMER) {
            if (id) *id = msg.wParam;
            return msg.time;
        }
        DispatchMessage(&msg);
    }
    // GetMessage gave zero, so the session ended without a tick; 0 matches none of the times the
    // callers expect.
    return 0;
}

UINT callbackId = 0;
int callbackCalls = 0;
UINT TimerCallback(HWND, UINT message, UINT id, DWORD) {
    if (message == WM_TIMER) {
        callbackId = id;
        ++callbackCalls;
    }
    return 0;
}

}  // namespace

TEST(Timers, PeriodsBelowTheSystemTickBecomeTheTick) {
    // Asked period, then expected: 54 is raised to 55, and 56 is the first value above the floor
    // that is kept as it is.
    const std::pair<UINT, uint32_t> cases[] = {{0, 55}, {1, 55}, {54, 55}, {55, 55}, {56, 56}, {1000, 1000}};
    for (const auto& c : cases) {
        const UINT asked = c.first;  // named copies: clang 14 cannot capture bindings in a lambda
        const uint32_t expected = c.second;
        SCOPED_TRACE(asked);
        // A fresh scenario for each case starts the clock at 0 again, which is why the first
        // tick's absolute time can be compared with a period.
        Scenario s;
        RunBody(s, [asked, expected] {
            RegisterRecorder();
            HWND w = Popup(0, 0, 10, 10);
            ASSERT_NE(SetTimer(w, 0, asked, nullptr), 0) << "timer 0 succeeds with a nonzero result";
            uint32_t first = NextTick();
            uint32_t second = NextTick();
            EXPECT_EQ(first, expected);
            // Checked apart from the first tick, since a floor applied only when the timer is set
            // would pass the line above and fail here.
            EXPECT_EQ(second - first, expected);
            KillTimer(w, 0);
            DestroyWindow(w);
        });
    }
}

TEST(Timers, TheSameIdAgainReplacesTheTimer) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        SetTimer(w, 3, 100, nullptr);
        // Both calls come at time 0, so a surviving first timer would show as a count of 2 and a
        // tick at 100.
        SetTimer(w, 3, 300, nullptr);
        EXPECT_EQ(s.Live().timers, 1);
        EXPECT_EQ(NextTick(), 300u);
        EXPECT_TRUE(KillTimer(w, 3));
        EXPECT_FALSE(KillTimer(w, 3)) << "already gone";
        EXPECT_EQ(s.Live().timers, 0);
        DestroyWindow(w);
    });
}

TEST(Timers, MissedTicksDoNotPileUp) {
    Scenario s;
    s.KeyDown(1000, 'A');
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        SetTimer(w, 1, 100, nullptr);
        MSG msg;
        // Ten periods pass while the task reads only keys.
        ASSERT_TRUE(GetMessage(&msg, 0, WM_KEYDOWN, WM_KEYDOWN));
        // The message bears the time it was made, 1000, not 100, when the timer first fell due.
        EXPECT_EQ(NextTick(), 1000u) << "one message for all the missed ticks";
        EXPECT_EQ(NextTick(), 1100u) << "the next is a period after that one was made";
        KillTimer(w, 1);
        DestroyWindow(w);
    });
}

TEST(Timers, TwoTimersTakeTurnsByDueTime) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        SetTimer(w, 1, 100, nullptr);
        SetTimer(w, 2, 150, nullptr);
        std::vector<std::pair<uint32_t, UINT>> ticks;
        for (int i = 0; i < 4; ++i) {
            UINT id = 0;
            uint32_t at = NextTick(&id);
            ticks.emplace_back(at, id);
        }
        // Timer 1 is due at 100, 200 and 300, timer 2 at 150 and 300. At 300 both are due and
        // timer 1 comes first; the loop stops before timer 2's turn.
        EXPECT_EQ(ticks, (std::vector<std::pair<uint32_t, UINT>>{{100, 1}, {150, 2}, {200, 1}, {300, 1}}));
        KillTimer(w, 1);
        KillTimer(w, 2);
        DestroyWindow(w);
    });
}

TEST(Timers, ACallbackTimerCallsItsProcedureOnDispatch) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(TimerCallback), kInstance);
        ASSERT_NE(SetTimer(w, 7, 200, proc), 0);
        // Not NextTick, which keeps the message to itself: here the message is needed whole, to
        // look at lParam and then dispatch it.
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) DispatchMessage(&msg);
        EXPECT_NE(msg.lParam, 0) << "the message carries the callback";
        Log().clear();
        DispatchMessage(&msg);
        EXPECT_EQ(callbackCalls, 1);
        EXPECT_EQ(callbackId, 7u);
        EXPECT_TRUE(MessagesOf(w).empty()) << "the window procedure does not see it";
        KillTimer(w, 7);
        // Freed only after KillTimer, because until then the timer still refers to this procedure
        // instance.
        FreeProcInstance(proc);
        DestroyWindow(w);
    });
}

TEST(Timers, SetTimerRefusesWhatItCannotCall) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        EXPECT_EQ(SetTimer(w, 1, 100, reinterpret_cast<FARPROC>(TimerCallback)), 0) << "not a procedure instance";
        EXPECT_EQ(SetTimer(0x1234, 1, 100, nullptr), 0) << "no such window";
        EXPECT_EQ(s.Live().timers, 0);
        DestroyWindow(w);
    });
}

TEST(Timers, SetTimerCanBeMadeToFail) {
    Scenario s;
    // Set before the task runs, so that an otherwise valid call fails.
    s.FailSetTimer();
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        EXPECT_EQ(SetTimer(w, 0, 100, nullptr), 0);
        EXPECT_EQ(s.Live().timers, 0);
        DestroyWindow(w);
    });
}

TEST(Timers, ATimerNeverKilledStaysCountedAfterItsWindowDies) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        SetTimer(w, 1, 100, nullptr);
        DestroyWindow(w);
    });
    // Read after the task has ended: the window and the class have left the count, and only the
    // timer remains.
    EXPECT_EQ(s.Live().Describe(), "timers=1");
}

namespace {

// A headless clock started just before the 32-bit millisecond tick wraps. It ends the
// session when the platform asks it to wait many times without the clock moving, so that
// a spinning loop fails the test instead of hanging it.
class WrapDriver : public platform::HeadlessDriver {
public:
    // 2^32 - 300, worked out in 64 bits because shifting a 32-bit 1 by 32 places is undefined.
    static constexpr uint64_t kStart = (uint64_t{1} << 32) - 300;
    WrapDriver() : HeadlessDriver(Options()) {}
    bool WaitEvent(uint64_t deadline, platform::InputEvent& event) override {
        // Counts waits in a row at an unchanged time; one step of the clock sets it back to 0.
        idleWaits = NowMs() == lastNow ? idleWaits + 1 : 0;
        lastNow = NowMs();
        // Moving the end to the present makes the session stop, and the test then finds fewer than
        // six ticks.
        if (idleWaits > 1000) SetEnd(NowMs());
        return HeadlessDriver::WaitEvent(deadline, event);
    }
    struct Tick {
        uint64_t clock;
        DWORD time;  // the message's: the 32-bit tick
    };
    std::vector<Tick> ticks;

private:
    // Static, since it is called before the base class is constructed. Six ticks of 200 ms need
    // 1200 ms, so an end at 2000 leaves room and still bounds the run.
    static platform::HeadlessOptions Options() {
        platform::HeadlessOptions o;
        o.startMs = kStart;
        o.endMs = kStart + 2000;
        return o;
    }
    uint64_t lastNow = 0;
    int idleWaits = 0;
};

// The task's entry point has a fixed signature with no room for a context, so the test sets this
// before RunTask.
WrapDriver* wrapDriver = nullptr;

int16_t TickAcrossTheWrap(HINSTANCE, HINSTANCE, LPSTR, int16_t) {
    RegisterRecorder();
    HWND w = Popup(0, 0, 10, 10);
    SetTimer(w, 1, 200, nullptr);
    MSG msg;
    // The size is tested first, so that after the sixth tick the loop leaves without waiting for
    // another message.
    while (wrapDriver->ticks.size() < 6 && GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_TIMER) wrapDriver->ticks.push_back({wrapDriver->NowMs(), msg.time});
        DispatchMessage(&msg);
    }
    KillTimer(w, 1);
    DestroyWindow(w);
    return 0;
}

}  // namespace

// A timer set 300 ms before the wrap falls due before it, then past it: each tick comes a
// period after the last, without spinning and without stopping, while the tick that the
// messages carry starts again from 0.
TEST(Timers, TicksGoOnAcrossTheWrapOfTheMillisecondClock) {
    WrapDriver driver;
    wrapDriver = &driver;
    platform::RunTask(driver, {}, TickAcrossTheWrap, "");
    ASSERT_EQ(driver.ticks.size(), 6u) << "the ticks stopped";
    for (size_t i = 0; i < driver.ticks.size(); ++i) {
        SCOPED_TRACE(i);
        // For i = 0 this is 2^32 - 100, for i = 1 it is 2^32 + 100. The 64-bit clock keeps
        // growing, while the cast below keeps the low 32 bits and gives 100 for the second.
        const uint64_t due = WrapDriver::kStart + 200 * (i + 1);
        EXPECT_EQ(driver.ticks[i].clock, due);
        EXPECT_EQ(driver.ticks[i].time, static_cast<DWORD>(due));
    }
    EXPECT_EQ(driver.ticks[1].time, 100u) << "the 32-bit tick wrapped";
}
