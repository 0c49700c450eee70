// Stale handles fail harmlessly, and every object left alive is counted.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

TEST(Handles, AStaleWindowHandleIsCaughtAndNotReusedAtOnce) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND old = Popup(0, 0, 10, 10);
        DestroyWindow(old);
        EXPECT_FALSE(IsWindow(old));
        EXPECT_FALSE(DestroyWindow(old));
        EXPECT_EQ(SendMessage(old, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetDC(old), 0);
        EXPECT_EQ(GetWindowLong(old, GWL_STYLE), 0);
        // The new window is made straight after the old one went, when a freed slot would be the
        // likeliest to be handed out again. The old value must not come to name the new window.
        HWND fresh = Popup(0, 0, 10, 10);
        EXPECT_NE(fresh, old);
        EXPECT_NE(fresh, 0);
        DestroyWindow(fresh);
    });
    // Checked after the body has ended. The calls on the stale handle must not have created or
    // left anything either.
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(Handles, AStaleBrushIsCaught) {
    Scenario s;
    RunBody(s, [] {
        HDC dc = GetDC(0);
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        EXPECT_TRUE(DeleteObject(brush));
        // The second delete reports failure, and selecting the dead handle returns 0 as nothing
        // was replaced.
        EXPECT_FALSE(DeleteObject(brush));
        EXPECT_EQ(SelectObject(dc, brush), 0);
        // The colour is the same on purpose: an equal brush made next must still get a handle of
        // its own.
        HBRUSH next = CreateSolidBrush(RGB(1, 2, 3));
        EXPECT_NE(next, brush);
        DeleteObject(next);
        ReleaseDC(0, dc);
        EXPECT_EQ(ReleaseDC(0, dc), 0) << "released twice";
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(Handles, EveryUnreleasedObjectShowsUp) {
    struct Case {
        const char* name;
        std::function<void(HWND)> leak;
        // Compared with the whole description, so a case also fails if an object of some other
        // kind is left alive.
        const char* expected;
    };
    const Case cases[] = {
        {"dc", [](HWND w) { GetDC(w); }, "dcs=1"},
        {"brush", [](HWND) { CreateSolidBrush(0); }, "brushes=1"},
        {"pen", [](HWND) { CreatePen(PS_SOLID, 1, 0); }, "pens=1"},
        {"timer", [](HWND w) { SetTimer(w, 1, 100, nullptr); }, "timers=1"},
        {"procedure instance", [](HWND) { MakeProcInstance(reinterpret_cast<FARPROC>(RecordingProc), kInstance); },
         "procInstances=1"},
        {"hook",
         [](HWND) {
             // This case leaves two objects, the procedure instance and the hook that uses it, so
             // both appear in the expected text.
             SetWindowsHook(WH_MSGFILTER, MakeProcInstance(reinterpret_cast<FARPROC>(RecordingProc), kInstance));
         },
         "procInstances=1 hooks=1"},
        {"window", [](HWND) { Popup(0, 0, 5, 5); }, "windows=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        RunBody(s, [&] {
            RegisterRecorder();
            HWND w = Popup(0, 0, 10, 10);
            c.leak(w);
            // Destroying the window must not clear away the context or the timer that was made for
            // it, or those cases would report nothing. In the last case the second popup is the
            // one left over.
            DestroyWindow(w);  // the leak outlives the window it was made for
        });
        EXPECT_EQ(s.Live().Describe(), c.expected);
    }
}

TEST(Handles, StockObjectsAreNeitherDeletedNorCounted) {
    Scenario s;
    RunBody(s, [&s] {
        for (int16_t i : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
            HGDIOBJ o = GetStockObject(i);
            ASSERT_NE(o, 0) << i;
            EXPECT_FALSE(DeleteObject(o)) << i;
            EXPECT_EQ(GetStockObject(i), o);
        }
        EXPECT_EQ(GetStockObject(9), 0) << "no such stock object";
        // Checked inside the body, right after the objects were fetched, so that nothing done at
        // the end of the task can hide a count.
        EXPECT_EQ(s.Live().Total(), 0);
    });
}

TEST(Handles, ASelectedObjectCannotBeDeleted) {
    Scenario s;
    RunBody(s, [] {
        HDC dc = GetDC(0);
        HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
        // The replaced object has to be kept: selecting it again is what frees the brush for
        // deletion. Until then DeleteObject refuses, and the context goes on holding a live brush.
        HGDIOBJ previous = SelectObject(dc, brush);
        EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH)) << "SelectObject returns what it replaces";
        EXPECT_FALSE(DeleteObject(brush));
        EXPECT_EQ(SelectObject(dc, previous), brush);
        EXPECT_TRUE(DeleteObject(brush));
        ReleaseDC(0, dc);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(Handles, ProcedureInstancesAreTokensThatCanBeMadeToFail) {
    Scenario s;
    // The argument is the number of calls that still succeed: with 1, the first call gives a token
    // and the second returns null. It is set before the body runs, so the count starts with the
    // body's first call.
    s.FailMakeProcInstance(1);
    RunBody(s, [&s] {
        FARPROC target = reinterpret_cast<FARPROC>(RecordingProc);
        FARPROC first = MakeProcInstance(target, kInstance);
        EXPECT_NE(first, nullptr);
        EXPECT_NE(first, target) << "a token of the platform, not the procedure";
        EXPECT_EQ(MakeProcInstance(target, kInstance), nullptr) << "fails after one success";
        FreeProcInstance(first);
        FreeProcInstance(first);  // harmless the second time
        // One token was made and freed twice. The count must stop at zero and not go below it.
        EXPECT_EQ(s.Live().procInstances, 0);
    });
}
