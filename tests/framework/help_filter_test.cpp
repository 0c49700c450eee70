// The help key filter: F1 in a dialog becomes the saver help message, posted to the first
// window upwards that is not a child; everything else goes on down the chain.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/SaverRun.h"

namespace {

using namespace saver_test;

// Holds copies of the fields, not a pointer to the message: the MSG that Filter passes is a local
// of that call and is gone when the test looks.
struct Seen {
    int16_t code;
    UINT message;
    WPARAM wParam;
};
std::vector<Seen> seenBelow;

// The filter installed before ours: the one DefHookProc must reach.
LRESULT RecordingFilter(int16_t code, WPARAM, LPARAM lParam) {
    const MSG* msg = static_cast<const MSG*>(PtrFromLParam(lParam));
    // A hook may be called without a message, as the test of negative codes does with lParam 0;
    // the entry is then recorded with zeros.
    seenBelow.push_back({code, msg ? msg->message : UINT(0), msg ? msg->wParam : WPARAM(0)});
    // Zero means not handled, so a message that reaches this filter makes CallMsgFilter return
    // FALSE.
    return 0;
}

// FilterEntry has the fixed signature of a program's entry and cannot take the test as an
// argument, so RunFilterTask leaves it here before starting the task.
std::function<void()> body;

// Installs the filter as the entry does, with a recording filter below it, and runs body.
int16_t FilterEntry(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
    hMainInstance = instance;
    FARPROC below = MakeProcInstance(reinterpret_cast<FARPROC>(RecordingFilter), instance);
    // Must be installed first: the second SetWindowsHook then returns this filter as
    // PreviousMessageFilter, the link by which ours passes messages on.
    SetWindowsHook(WH_MSGFILTER, below);
    SaverHelpMessage = RegisterWindowMessage("ScreenSaver.Ruvadidav");
    HelpHookInstance = MakeProcInstance(reinterpret_cast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION), instance);
    PreviousMessageFilter = SetWindowsHook(WH_MSGFILTER, HelpHookInstance);
    body();
    // Taken down in the reverse order of installation, and each instance is freed only after its
    // hook is removed, so that no installed hook ever points to a freed instance.
    UnhookWindowsHook(WH_MSGFILTER, HelpHookInstance);
    FreeProcInstance(HelpHookInstance);
    UnhookWindowsHook(WH_MSGFILTER, below);
    FreeProcInstance(below);
    return 0;
}

struct Windows {
    HWND dialog, child, grandchild;
};

// Builds a chain of three: a popup without a parent, a child in it and a child in that one. A
// climb from the grandchild thus takes two steps to the first window without WS_CHILD.
Windows MakeWindows() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hMainInstance;
    wc.lpszClassName = "FilterTestWindow";
    RegisterClass(&wc);
    Windows w;
    w.dialog = CreateWindowEx(0, "FilterTestWindow", "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, 0, 0,
                              hMainInstance, nullptr);
    w.child = CreateWindowEx(0, "FilterTestWindow", "child", WS_CHILD | WS_VISIBLE, 5, 5, 100, 50, w.dialog, 0,
                             hMainInstance, nullptr);
    w.grandchild = CreateWindowEx(0, "FilterTestWindow", "grandchild", WS_CHILD | WS_VISIBLE, 1, 1, 20, 20, w.child, 0,
                                  hMainInstance, nullptr);
    return w;
}

// The windows that received the saver help message, in order.
std::vector<HWND> HelpMessagesPosted() {
    // Reading also empties the queue, so a second call reports only what was posted since the
    // first.
    std::vector<HWND> targets;
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == SaverHelpMessage)
            targets.push_back(msg.hwnd);
        else
            DispatchMessage(&msg);  // paints and the like, so that the queue runs dry
    }
    return targets;
}

void RunFilterTask(std::function<void()> test) {
    // The record outlives a single test, so it is cleared here; otherwise the checks on its size
    // would count messages from an earlier one.
    seenBelow.clear();
    // An ASSERT that fails in the test returns from its lambda only, so FilterEntry still removes
    // both hooks and frees their instances.
    body = test;
    Scenario s;
    EXPECT_EQ(s.Run(FilterEntry, EmbeddedModule(), ""), 0);
    EXPECT_EQ(s.Live().hooks, 0);
}

// Offers a made-up message to the installed filters as a dialog's or menu's own loop would,
// without queueing or dispatching it. The result is TRUE when a filter claims the message.
BOOL Filter(HWND hwnd, UINT message, WPARAM wParam, int16_t code = MSGF_DIALOGBOX) {
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    return CallMsgFilter(&msg, code);
}

TEST(HelpFilter, F1ClimbsToTheFirstWindowThatIsNoChild) {
    RunFilterTask([] {
        Windows w = MakeWindows();
        EXPECT_TRUE(Filter(w.grandchild, WM_KEYDOWN, VK_F1));
        EXPECT_TRUE(Filter(w.child, WM_KEYDOWN, VK_F1));
        EXPECT_TRUE(Filter(w.dialog, WM_KEYDOWN, VK_F1));
        EXPECT_EQ(HelpMessagesPosted(), (std::vector<HWND>{w.dialog, w.dialog, w.dialog}));
        EXPECT_TRUE(seenBelow.empty()) << "F1 is handled, not passed on";
        DestroyWindow(w.dialog);
    });
}

// A window that has the child style but no parent (a popup given WS_CHILD later) ends the
// climb: the message goes to it.
TEST(HelpFilter, AChildWithoutAParentIsTheTarget) {
    RunFilterTask([] {
        Windows w = MakeWindows();
        HWND orphan =
            CreateWindowEx(0, "FilterTestWindow", "orphan", WS_POPUP, 0, 0, 50, 50, 0, 0, hMainInstance, nullptr);
        // The style is set afterwards because CreateWindowEx refuses to create a WS_CHILD window
        // without a parent. The two assertions below confirm that the odd state was reached before
        // the filter is tried on it.
        SetWindowLong(orphan, GWL_STYLE, WS_CHILD);
        ASSERT_TRUE(GetWindowLong(orphan, GWL_STYLE) & WS_CHILD);
        ASSERT_EQ(GetWindowWord(orphan, GWW_HWNDPARENT), 0);
        EXPECT_TRUE(Filter(orphan, WM_KEYDOWN, VK_F1));
        EXPECT_EQ(HelpMessagesPosted(), std::vector<HWND>{orphan});
        DestroyWindow(orphan);
        DestroyWindow(w.dialog);
    });
}

TEST(HelpFilter, F1WithoutAWindowPostsNothingButIsHandled) {
    RunFilterTask([] {
        // With no window there is no place to start the climb and no target, yet the key still
        // counts as handled.
        EXPECT_TRUE(Filter(0, WM_KEYDOWN, VK_F1));
        EXPECT_TRUE(HelpMessagesPosted().empty());
    });
}

TEST(HelpFilter, EachRepeatedF1PostsOnce) {
    RunFilterTask([] {
        Windows w = MakeWindows();
        for (int i = 0; i < 3; ++i) Filter(w.child, WM_KEYDOWN, VK_F1);
        EXPECT_EQ(HelpMessagesPosted().size(), 3u);
        DestroyWindow(w.dialog);
    });
}

TEST(HelpFilter, OtherMessagesGoDownTheChain) {
    RunFilterTask([] {
        Windows w = MakeWindows();
        const struct {
            UINT message;
            WPARAM wParam;
        } passed[] = {{WM_SYSKEYDOWN, VK_F1}, {WM_KEYUP, VK_F1}, {WM_KEYDOWN, VK_F2}, {WM_CHAR, 'a'}};
        for (const auto& p : passed) EXPECT_FALSE(Filter(w.child, p.message, p.wParam));
        // Asserted, not expected, because the loop below indexes four entries. The first three
        // messages each miss the trigger, WM_KEYDOWN with VK_F1, in one respect only: the message
        // or the key.
        ASSERT_EQ(seenBelow.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(seenBelow[i].code, MSGF_DIALOGBOX);
            EXPECT_EQ(seenBelow[i].message, passed[i].message);
            EXPECT_EQ(seenBelow[i].wParam, passed[i].wParam);
        }
        EXPECT_TRUE(HelpMessagesPosted().empty());
        DestroyWindow(w.dialog);
    });
}

TEST(HelpFilter, MenuLoopsGetZeroAndStopTheChain) {
    RunFilterTask([] {
        Windows w = MakeWindows();
        // The same F1 that posts help under MSGF_DIALOGBOX does nothing under MSGF_MENU. Zero
        // alone would not tell this from passing it on, so the empty record below shows that the
        // lower filter was not called either.
        EXPECT_FALSE(Filter(w.child, WM_KEYDOWN, VK_F1, MSGF_MENU));
        EXPECT_FALSE(Filter(w.child, WM_KEYDOWN, 'A', MSGF_MENU));
        EXPECT_TRUE(seenBelow.empty());
        EXPECT_TRUE(HelpMessagesPosted().empty());
        DestroyWindow(w.dialog);
    });
}

TEST(HelpFilter, NegativeCodesGoToTheNextFilter) {
    RunFilterTask([] {
        // Called directly, with no message behind lParam, so a negative code must be forwarded
        // without reading one. The recorder sees the code unchanged and its zero comes back.
        EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(-1, 5, 0), 0);
        ASSERT_EQ(seenBelow.size(), 1u);
        EXPECT_EQ(seenBelow[0].code, -1);
    });
}

}  // namespace
