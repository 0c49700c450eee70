// The entry: the choice of mode, exit codes, a second instance, the pen services and the
// help filter's installation.
#include <gtest/gtest.h>

#include <vector>

#include "support/SaverRun.h"

namespace {

using namespace saver_test;

TEST(Entry, SaverModeTextsInAnyCase) {
    for (const char* line : {"/s", "-s", "s", "/S", "-S", "S"}) {
        SCOPED_TRACE(line);
        Scenario s;
        bool sawWindow = false;
        s.At(100, [&] { sawWindow = SaverWindow() != 0; });
        s.Key(200, 'A');
        EXPECT_EQ(RunSaver(s, line), 0);
        EXPECT_TRUE(sawWindow);
        EXPECT_LT(s.Now(), 1000u) << "the key ended the saver";
    }
}

// Until the configuration dialog can be made the dialog returns at once; configuration
// mode still ends with 1 and makes no saver window.
TEST(Entry, EverythingElseIsConfigurationMode) {
    for (const char* line : {"/c", "-c", "c", "/C", "C", "/s 1234", "/s:5", "", "/S ", " /s", "x"}) {
        SCOPED_TRACE(line);
        Scenario s;
        bool sawWindow = false;
        s.At(10, [&] { sawWindow = SaverWindow() != 0; });
        s.EndAt(1000);
        EXPECT_EQ(RunSaver(s, line), 1);
        EXPECT_FALSE(sawWindow);
    }
}

TEST(Entry, SecondInstanceEndsAtOnce) {
    Scenario s;
    s.OtherInstanceRunning();
    s.EndAt(5000);
    EXPECT_EQ(RunSaver(s, "/s"), 0);
    EXPECT_LT(s.Now(), 5000u);
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

std::vector<std::pair<WORD, BOOL>> penCalls;
void RecordPenCall(WORD flags, BOOL registering) { penCalls.push_back({flags, registering}); }

TEST(Entry, RegistersWithPenServicesWhenPresent) {
    for (const char* line : {"/s", "/c"}) {
        penCalls.clear();
        Scenario s;
        s.InstallPenServices(RecordPenCall);
        s.Key(100, VK_SPACE);
        RunSaver(s, line);
        EXPECT_EQ(penCalls, (std::vector<std::pair<WORD, BOOL>>{{1, TRUE}, {1, FALSE}})) << line;
    }
}

TEST(Entry, HelpFilterIsInstalledForTheRun) {
    Scenario s;
    int hooksDuringRun = -1;
    s.At(50, [&] { hooksDuringRun = s.Live().hooks; });
    s.Key(100, 'Q');
    RunSaver(s, "/s");
    EXPECT_EQ(hooksDuringRun, 1);
    EXPECT_EQ(s.Live().hooks, 0);
    EXPECT_EQ(s.Live().procInstances, 0);
}

TEST(Entry, NoHelpFilterWithoutTheHelpMessage) {
    Scenario s;
    s.FailRegisterWindowMessage();
    int hooksDuringRun = -1;
    s.At(50, [&] { hooksDuringRun = s.Live().hooks; });
    s.Key(100, 'Q');
    EXPECT_EQ(RunSaver(s, "/s"), 0);
    EXPECT_EQ(hooksDuringRun, 0);
}

TEST(Entry, FailuresToStartEndWithZero) {
    {
        Scenario s;
        s.FailRegisterClass();
        EXPECT_EQ(RunSaver(s, "/s"), 0);
    }
    {
        Scenario s;
        s.FailCreateWindow();
        EXPECT_EQ(RunSaver(s, "/s"), 0);
    }
    {
        // The hook's instance is the first one made, the dialog's the second.
        Scenario s;
        s.FailMakeProcInstance(1);
        EXPECT_EQ(RunSaver(s, "/c"), 0);
    }
}

TEST(Entry, SaverRunLeavesNothingAlive) {
    Scenario s;
    s.WriteFile("control.ini", SaverSection("Speed=55\n"));
    s.MoveTo(1000, 10, 10);
    s.MoveTo(1100, 100, 100);
    int live = -1;
    s.At(500, [&] { live = s.Live().Total(); });
    EXPECT_EQ(RunSaver(s, "/s"), 0);
    EXPECT_GT(live, 0);
    platform::testing::LiveObjects left = s.Live();
    left.classes = 0;  // a task's classes live until the task ends
    EXPECT_EQ(left.Total(), 0) << s.Live().Describe();
}

}  // namespace
