// A task holds what its user types, passwords among it: the process may not be dumped or
// traced by another, whatever the mode. ctest runs each case in a process of its own, and
// a process stays non-dumpable once made so: one mode per case.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "support/RecordingTask.h"

using platform::testing::Scenario;

class TaskMemory : public ::testing::TestWithParam<const char*> {};

TEST_P(TaskMemory, TheTaskMakesItsProcessNonDumpable) {
    ASSERT_EQ(prctl(PR_GET_DUMPABLE), 1) << "dumpable before the task";
    int during = -1;
    Scenario s;
    testbody::RunBody(
        s, [&] { during = prctl(PR_GET_DUMPABLE); }, GetParam());
    EXPECT_EQ(during, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, TaskMemory, ::testing::Values("/s", "/c", ""), [](const auto& info) {
    return std::string(info.index == 0 ? "Saver" : info.index == 1 ? "Settings" : "Bare");
});
