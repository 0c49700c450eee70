// Classes and windows: creation, destruction, the default procedure, activation, geometry.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

TEST(Windows, ClassNamesAreUniquePerInstanceAndMatchInAnyCase) {
    Scenario s;
    RunBody(s, [&s] {
        EXPECT_TRUE(RegisterRecorder("Recorder"));
        EXPECT_FALSE(RegisterRecorder("RECORDER")) << "a duplicate name";
        // The refused duplicate adds nothing to the count.
        EXPECT_EQ(s.Live().classes, 1);
        HWND w = Popup(0, 0, 10, 10, 0, "rEcOrDeR");
        EXPECT_NE(w, 0);
        char name[32];
        // The length leaves out the terminating zero, and the name comes back as it was
        // registered, not as the creating call spelled it.
        EXPECT_EQ(GetClassName(w, name, sizeof name), 8);
        EXPECT_STREQ(name, "Recorder");
        EXPECT_EQ(Popup(0, 0, 10, 10, 0, "NoSuchClass"), 0);
        DestroyWindow(w);
    });
    EXPECT_EQ(s.Live().classes, 0) << "the task's classes go with it";
}

TEST(Windows, RegisterClassAndCreateWindowCanBeMadeToFail) {
    Scenario s;
    s.FailRegisterClass();
    RunBody(s, [] { EXPECT_FALSE(RegisterRecorder()); });
    Scenario t;
    t.FailCreateWindow();
    RunBody(t, [&t] {
        // The class is registered first, so that the 0 below comes from the forced failure and not
        // from an unknown class.
        RegisterRecorder();
        EXPECT_EQ(Popup(0, 0, 10, 10), 0);
        EXPECT_EQ(t.Live().windows, 0);
    });
}

TEST(Windows, CreationSendsNcCreateAndCreateBeforeReturning) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        const char* seenName = nullptr;
        // Returning nullopt leaves the message to its usual handling; the handler only looks at
        // the record on the way.
        Handle() = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_CREATE) seenName = static_cast<CREATESTRUCT*>(PtrFromLParam(l))->lpszName;
            return std::nullopt;
        };
        HWND w = CreateWindowEx(0, "Recorder", "Title", WS_POPUP, 1, 2, 30, 40, 0, 0, kInstance, nullptr);
        // The handler holds seenName by reference, so it must go before that local does.
        Handle() = nullptr;
        std::vector<UINT> got = MessagesOf(w);
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[0], WM_NCCREATE);
        EXPECT_EQ(got[1], WM_CREATE);
        ASSERT_NE(seenName, nullptr) << "lParam maps to the creation record";
        EXPECT_STREQ(seenName, "Title");
        // The style passed is WS_POPUP without WS_VISIBLE.
        EXPECT_FALSE(IsWindowVisible(w)) << "not asked to be visible";
        DestroyWindow(w);
    });
}

TEST(Windows, MinusOneFromCreateFailsTheCreation) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        Handle() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Only WM_CREATE is answered with -1, so creation gets past WM_NCCREATE before it
            // fails.
            if (m == WM_CREATE) return -1;
            return std::nullopt;
        };
        Log().clear();
        EXPECT_EQ(Popup(0, 0, 10, 10), 0);
        Handle() = nullptr;
        ASSERT_FALSE(Log().empty());
        // The caller gets 0 and no handle to filter by, so the test reads the end of the whole log
        // instead of MessagesOf.
        EXPECT_EQ(Log().back().message, WM_NCDESTROY) << "the half-made window is torn down";
        EXPECT_EQ(s.Live().windows, 0);
    });
}

TEST(Windows, CloseDestroysAndDestructionGoesChildrenAfterTheirParentsDestroy) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND parent = Popup(0, 0, 100, 100);
        HWND child = Child(parent, 10, 10, 20, 20);
        Log().clear();
        // SendMessage returns after the message is handled, so both windows must be gone by the
        // next line, with no pumping.
        SendMessage(parent, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(parent));
        EXPECT_FALSE(IsWindow(child));
        std::vector<std::pair<HWND, UINT>> order;
        for (const Received& r : Log())
            if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) order.emplace_back(r.hwnd, r.message);
        // WM_DESTROY goes from the parent down, while its child still exists; WM_NCDESTROY comes
        // back up, so the parent's is the very last message.
        EXPECT_EQ(order,
                  (std::vector<std::pair<HWND, UINT>>{
                      {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(Windows, SystemCommandsCloseOrDoNothing) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        SendMessage(w, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
        // Pumping gives a posted close the chance to arrive, so the check below also rules out a
        // delayed effect.
        Pump();
        EXPECT_TRUE(IsWindow(w));
        SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(IsWindow(w)) << "posted, not done at once";
        Pump();
        EXPECT_FALSE(IsWindow(w));
    });
}

TEST(Windows, WordsAndLongsTellInstanceIdParentAndStyles) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND owner = Popup(0, 0, 100, 100, WS_EX_TOPMOST);
        HWND child = Child(owner, 1, 1, 5, 5, 42);
        // The owner goes in the same argument as a child's parent; it is the missing WS_CHILD
        // style that makes the window owned instead of a child.
        HWND owned = Popup(0, 0, 10, 10, 0, "Recorder", owner);
        EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), kInstance);
        EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
        EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), owner);
        EXPECT_EQ(GetWindowWord(owned, GWW_HWNDPARENT), owner) << "the owner of a pop-up";
        EXPECT_EQ(GetParent(child), owner);
        EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
        EXPECT_FALSE(GetWindowLong(owned, GWL_STYLE) & WS_CHILD);
        // Compared whole, so any extra extended style bit would fail the test.
        EXPECT_EQ(GetWindowLong(owner, GWL_EXSTYLE), WS_EX_TOPMOST);
        // The only destruction in this body: the child and the owned pop-up must both go with it.
        DestroyWindow(owner);
        EXPECT_FALSE(IsWindow(owned)) << "owned windows go with their owner";
    });
}

TEST(Windows, GeometryInScreenAndClientCoordinates) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND plain = Popup(10, 20, 100, 50);
        RECT r;
        GetWindowRect(plain, &r);
        EXPECT_EQ(r.left, 10);
        // GetWindowRect gives edges on the screen, not a size: 20 + 50 = 70.
        EXPECT_EQ(r.bottom, 70);
        GetClientRect(plain, &r);
        EXPECT_EQ(r.right, 100) << "a pop-up without frame: client = window";
        EXPECT_EQ(r.bottom, 50);
        HWND framed =
            CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_CAPTION, 0, 0, 100, 100, 0, 0, kInstance, nullptr);
        GetClientRect(framed, &r);
        // The client area is 98 by 79, so the captioned frame takes 2 pixels from the width and 21
        // from the height.
        EXPECT_EQ(r.right, 98);
        EXPECT_EQ(r.bottom, 100 - 20 - 1);
        HWND child = Child(plain, 5, 6, 10, 10);
        POINT p{0, 0};
        // The child's offset adds to its parent's place: 10 + 5 = 15 and 20 + 6 = 26.
        ClientToScreen(child, &p);
        EXPECT_EQ(p.x, 15);
        EXPECT_EQ(p.y, 26);
        // The same point is taken back through the parent instead of the child, which leaves the
        // child's offset within the parent.
        ScreenToClient(plain, &p);
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(p.y, 6);
        MoveWindow(plain, 0, 0, 40, 30, TRUE);
        GetClientRect(plain, &r);
        EXPECT_EQ(r.right, 40);
        DestroyWindow(plain);
        DestroyWindow(framed);
    });
}

TEST(Windows, TextsAndFindWindow) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = CreateWindowEx(0, "Recorder", "First", WS_POPUP, 0, 0, 10, 10, 0, 0, kInstance, nullptr);
        SetWindowText(w, "Second title");
        char text[8];
        // Eight bytes hold seven characters and the terminating zero, so the copy ends with the
        // space after the first word.
        EXPECT_EQ(GetWindowText(w, text, sizeof text), 7) << "cut to the buffer less one";
        EXPECT_STREQ(text, "Second ");
        // The full length, whatever was cut from the copy above.
        EXPECT_EQ(GetWindowTextLength(w), 12);
        // A null class or title matches anything; when both are given, as in the third search,
        // both must match.
        EXPECT_EQ(FindWindow("RECORDER", nullptr), w);
        EXPECT_EQ(FindWindow(nullptr, "second title"), w);
        EXPECT_EQ(FindWindow("Recorder", "Nothing"), 0);
        DestroyWindow(w);
        // The class is still registered here, but a search finds windows, not classes.
        EXPECT_EQ(FindWindow("Recorder", nullptr), 0);
    });
}

TEST(Windows, ANewVisibleTopLevelWindowBecomesActiveWithTheFocus) {
    Scenario s;
    RunBody(s, [] {
        RegisterRecorder();
        HWND first = Popup(0, 0, 10, 10);
        EXPECT_EQ(GetActiveWindow(), first);
        EXPECT_EQ(GetFocus(), first);
        std::vector<UINT> got = MessagesOf(first);
        // A message that never came gives got.size(), an index past all the others.
        auto at = [&](UINT m) { return std::find(got.begin(), got.end(), m) - got.begin(); };
        EXPECT_LT(at(WM_ACTIVATEAPP), at(WM_NCACTIVATE));
        EXPECT_LT(at(WM_NCACTIVATE), at(WM_ACTIVATE));
        EXPECT_LT(at(WM_ACTIVATE), at(WM_SETFOCUS));
        // Closes the chain: if the last index is inside the log, the smaller ones before it are
        // too, so all four messages did arrive.
        EXPECT_LT(at(WM_SETFOCUS), static_cast<long>(got.size()));

        Log().clear();
        HWND second = Popup(0, 0, 10, 10);
        EXPECT_EQ(GetActiveWindow(), second);
        EXPECT_EQ(GetFocus(), second);
        std::vector<UINT> lost = MessagesOf(first);
        // No WM_ACTIVATEAPP among them, as activation moves between two windows of one task.
        EXPECT_EQ(lost, (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
        DestroyWindow(second);
        EXPECT_EQ(GetActiveWindow(), first) << "the next window takes over";
        DestroyWindow(first);
        // With no window left to take over, activation and focus both fall to 0.
        EXPECT_EQ(GetActiveWindow(), 0);
        EXPECT_EQ(GetFocus(), 0);
    });
}

TEST(Windows, DisablingAWindowTakesItsFocusAndItsMouse) {
    Scenario s;
    s.Click(10, platform::testing::Button::Left);
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 1024, 768);
        // EnableWindow tells whether the window was disabled before the call, hence FALSE the
        // first time and TRUE at the end.
        EXPECT_FALSE(EnableWindow(w, FALSE)) << "was enabled";
        EXPECT_FALSE(IsWindowEnabled(w));
        EXPECT_EQ(GetFocus(), 0);
        // The timer ends the loop below. The click is scripted for 10 ms and the tick is due at
        // 100, so a click that was going to be delivered has come by then.
        SetTimer(w, 1, 100, nullptr);
        MSG msg;
        bool clicked = false;
        while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) {
            clicked |= msg.message == WM_LBUTTONDOWN;
            DispatchMessage(&msg);
        }
        EXPECT_FALSE(clicked) << "a disabled window gets no mouse input";
        KillTimer(w, 1);
        EXPECT_TRUE(EnableWindow(w, TRUE)) << "was disabled";
        DestroyWindow(w);
    });
}

TEST(Windows, PopupsThatCoverTheScreenFollowItsChangesAndNoOtherWindowDoes) {
    ScenarioOptions options;
    options.width = 800;
    options.height = 600;
    Scenario s(options);
    // The changes come at 100 and 200 ms; the checks at 150 and 250 each see the result of one of
    // them.
    s.ResizeScreen(100, 1600, 600);
    s.ResizeScreen(200, 640, 480);
    auto rectOf = [](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    // Declared outside the body because the timed checks read these handles through references
    // while the task is in its loop.
    HWND cover = 0, small = 0, overlapped = 0, offset = 0;
    s.At(150, [&] {
        EXPECT_EQ(rectOf(cover), "0,0,1600,600");
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
        EXPECT_EQ(rectOf(small), "0,0,100,100");
        EXPECT_EQ(rectOf(overlapped), "0,0,800,600") << "not a popup";
        EXPECT_EQ(rectOf(offset), "1,0,801,600") << "covers not the whole screen";
        // x = 1500 lies beyond the old width of 800, so blue here shows that the new area was
        // painted as well as that the rectangle grew.
        EXPECT_EQ(s.ScreenPixel(1500, 300), 0x0000FFu) << "the grown part is the covering window's";
    });
    s.At(250, [&] { EXPECT_EQ(rectOf(cover), "0,0,640,480") << "and shrinks with it"; });
    RunBody(s, [&] {
        RegisterRecorder("Blue", CreateSolidBrush(RGB(0, 0, 255)));
        RegisterRecorder();
        // It has the same rectangle as the covering pop-up, so only its style can keep it from
        // following.
        overlapped =
            CreateWindowEx(0, "Recorder", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800, 600, 0, 0, kInstance, nullptr);
        offset = Popup(1, 0, 800, 600);
        cover = Popup(0, 0, 800, 600, WS_EX_TOPMOST, "Blue");
        small = Popup(0, 0, 100, 100);
        // Keeps the task taking messages while the scripted changes and checks come due.
        Loop();
    });
}

// Two monitors side by side, the pointer on the right one: a top-level window made or moved
// across the join goes whole on the pointer's monitor; a child stays where its parent has it.
TEST(Windows, ATopLevelWindowAcrossTheJoinOfTwoMonitorsGoesOnThePointersOne) {
    ScenarioOptions options;
    options.width = 1600;
    options.height = 600;
    // Each monitor is given by its edges, left, top, right and bottom, so the join is at x = 800.
    options.monitors = {{0, 0, 800, 600}, {800, 0, 1600, 600}};
    options.cursorX = 1200;
    options.cursorY = 300;
    Scenario s(options);
    RunBody(s, [] {
        RegisterRecorder();
        RECT r;
        HWND made = Popup(700, 0, 200, 100);
        GetWindowRect(made, &r);
        // Centred on the right monitor: 800 + (800 - 200) / 2 = 1100 across and (600 - 100) / 2 =
        // 250 down.
        EXPECT_EQ(r.left, 1100) << "made across the join";
        EXPECT_EQ(r.top, 250);
        HWND moved = Popup(900, 10, 200, 100);
        GetWindowRect(moved, &r);
        EXPECT_EQ(r.left, 900) << "made on the pointer's monitor: where it was asked";
        // From 750 to 950, so it crosses x = 800 and is centred like a new window instead of
        // keeping the place asked for.
        MoveWindow(moved, 750, 10, 200, 100, FALSE);
        GetWindowRect(moved, &r);
        EXPECT_EQ(r.left, 1100) << "moved across the join";
        // At 1000 wide it fits on neither 800-pixel monitor. The child's 700 below is measured
        // from its left edge, so it holds only if this window stays at 0.
        HWND wide = Popup(0, 0, 1000, 100);
        // Spans 700 to 900 on the screen, across the join, which would move a top-level window.
        HWND child = Child(wide, 700, 0, 200, 50);
        GetWindowRect(child, &r);
        EXPECT_EQ(r.left, 700) << "a child is its parent's to place";
        DestroyWindow(wide);
        DestroyWindow(moved);
        DestroyWindow(made);
    });
}
