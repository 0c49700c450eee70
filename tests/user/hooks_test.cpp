// The message-filter chain: installation order, passing on, discarding, removal.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

// Installs two message filters and calls CallMsgFilter directly to see which run, in what order,
// and whose result comes back. The filters note their names in calls and pass on through
// DefHookProc, giving it the address of the variable that holds SetWindowsHook's result for them,
// so these variables must be set before a message is filtered. The list of calls is shared and has
// to be cleared between steps.
FARPROC previousOfFirst = nullptr;
FARPROC previousOfSecond = nullptr;
std::vector<std::string> calls;
UINT seenMessage = 0;

LRESULT FirstFilter(int16_t code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("first");
    // The lParam stands for a pointer and has to be mapped back before use; a null result is
    // skipped.
    if (MSG* msg = static_cast<MSG*>(PtrFromLParam(lParam))) seenMessage = msg->message;
    // Returning without DefHookProc ends the chain at this filter, and the 1 becomes the result of
    // CallMsgFilter.
    if (code == MSGF_DIALOGBOX) return 1;  // discards dialog messages
    return DefHookProc(code, wParam, lParam, &previousOfFirst);
}

LRESULT SecondFilter(int16_t code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("second");
    return DefHookProc(code, wParam, lParam, &previousOfSecond);
}

}  // namespace

TEST(Hooks, TheChainRunsFromTheLastInstalledAndDefHookProcPassesOn) {
    Scenario s;
    RunBody(s, [&s] {
        FARPROC first = MakeProcInstance(reinterpret_cast<FARPROC>(FirstFilter), kInstance);
        FARPROC second = MakeProcInstance(reinterpret_cast<FARPROC>(SecondFilter), kInstance);
        previousOfFirst = SetWindowsHook(WH_MSGFILTER, first);
        EXPECT_EQ(previousOfFirst, nullptr) << "no filter before it";
        previousOfSecond = SetWindowsHook(WH_MSGFILTER, second);
        // SetWindowsHook returns the filter that was at the head so far, which is the one the new
        // filter must pass on to.
        EXPECT_EQ(previousOfSecond, first);
        EXPECT_EQ(s.Live().hooks, 2);

        MSG msg{0, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
        EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX)) << "the first filter discards it";
        EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
        EXPECT_EQ(seenMessage, WM_KEYDOWN) << "lParam maps to the message record";
        calls.clear();
        // For a menu code neither filter discards: the second passes to the first, which passes to
        // a null previous filter, and that gives 0.
        EXPECT_FALSE(CallMsgFilter(&msg, MSGF_MENU)) << "the end of the chain gives 0";
        EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));

        EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, second));
        // The filter is already out of the chain, so a second removal reports failure.
        EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, second));
        calls.clear();
        EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
        EXPECT_EQ(calls, std::vector<std::string>{"first"});
        // Handing on to a filter no longer in the chain gives 0 and calls nothing.
        calls.clear();
        EXPECT_EQ(DefHookProc(MSGF_MENU, 0, 0, &second), 0);
        EXPECT_TRUE(calls.empty());
        // The filter leaves the chain before its procedure instance is freed, so the chain does
        // not point to a freed instance.
        UnhookWindowsHook(WH_MSGFILTER, first);
        FreeProcInstance(first);
        FreeProcInstance(second);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(Hooks, OnlyProcedureInstancesCanBeInstalled) {
    Scenario s;
    RunBody(s, [&s] {
        // A bare function address that did not come from MakeProcInstance is refused, and the
        // count of hooks stays at 0.
        EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(FirstFilter)), nullptr);
        EXPECT_EQ(s.Live().hooks, 0);
        MSG msg{};
        EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX)) << "an empty chain discards nothing";
    });
}
