// The entry: the choice of mode, exit codes, a second instance, the pen services and the
// help filter's installation.
#include <gtest/gtest.h>

#include <vector>

#include "support/CaseName.h"
#include "support/SaverRun.h"

namespace {

using namespace saver_test;

class SaverModeLine : public ::testing::TestWithParam<const char*> {};

TEST_P(SaverModeLine, CoversTheScreenAndEndsWithZero) {
    Scenario s;
    // The probe runs inside RunSaverMode. Starting from false, the flag also fails the test if the
    // probe never ran.
    bool sawWindow = false;
    s.At(100, [&] { sawWindow = SaverWindow() != 0; });
    s.Key(200, 'A');
    RunSaverMode(s, GetParam());
    EXPECT_TRUE(sawWindow);
    EXPECT_LT(s.Now(), 1000u) << "the key ended the saver";
}

INSTANTIATE_TEST_SUITE_P(Entry, SaverModeLine, ::testing::Values("/s", "-s", "s", "/S", "-S", "S"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // suffixes, so a raw line such as "/s" cannot serve as one.
                             return testname::Spelled(info.param);
                         });

// Configuration mode: the configuration dialog, no saver window, exit code 1. With an
// owner ("/c", "-c", "c") the dialog belongs to the window active at the start, which is
// none here.
class ConfigurationModeLine : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigurationModeLine, OpensTheDialogAndEndsWithOne) {
    Scenario s;
    // The window is expected to be absent, so its flag starts true: a probe that never ran fails
    // the test instead of passing it unnoticed. The dialog's flag starts false for the same
    // reason.
    bool sawWindow = true, sawDialog = false;
    s.At(50, [&] {
        sawWindow = SaverWindow() != 0;
        sawDialog = FindWindow(nullptr, "Ruvadidav Configuration") != 0;
    });
    s.Key(100, VK_ESCAPE);
    // A backstop behind the Escape at 100: a dialog that ignored the key would run on to 1000 and
    // fail the check on the time below.
    s.EndAt(1000);
    RunConfiguration(s, GetParam());
    EXPECT_FALSE(sawWindow);
    EXPECT_TRUE(sawDialog);
    EXPECT_LT(s.Now(), 1000u) << "Escape closed it";
}

// Only a bare s, with at most one slash or dash before it, starts the saver. An argument, a colon,
// a space at either end or an empty line leads to the dialog, so the comparison must cover the
// whole line.
INSTANTIATE_TEST_SUITE_P(Entry, ConfigurationModeLine,
                         ::testing::Values("/c", "-c", "c", "/C", "C", "/s 1234", "/s:5", "", "/S ", " /s", "x"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return testname::Spelled(info.param);
                         });

TEST(Entry, SecondInstanceEndsAtOnce) {
    Scenario s;
    s.OtherInstanceRunning();
    // No key is scheduled, so a time below 5000 shows that the run ended by itself and not by this
    // limit.
    s.EndAt(5000);
    RunSaverMode(s);
    EXPECT_LT(s.Now(), 5000u);
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
    EXPECT_FALSE(s.DriverStarted()) << "the display showed a window for the saver that never runs";
}

// The lock concerns the saver alone: with the other instance still reported as running, the dialog
// must open and the driver must start.
TEST(Entry, SecondSettingsDialogStillShows) {
    Scenario s;
    s.OtherInstanceRunning();
    bool sawDialog = false;
    s.At(100, [&] { sawDialog = FindWindow(nullptr, "Ruvadidav Configuration") != 0; });
    s.Key(200, VK_ESCAPE);
    RunConfiguration(s);
    EXPECT_TRUE(s.DriverStarted());
    EXPECT_TRUE(sawDialog);
}

// A screen-saver host runs one saver per monitor on one display: the lock is not asked.
TEST(Entry, UnderAHostEverySaverRuns) {
    Scenario s;
    s.OtherInstanceRunning();
    s.Options().instanceLock = false;
    bool sawWindow = false;
    s.At(100, [&] { sawWindow = SaverWindow() != 0; });
    // No input is scheduled here, so this is what stops the saver, after the probe at 100 has
    // looked for its window.
    s.EndAt(200);
    RunSaverMode(s);
    EXPECT_TRUE(sawWindow);
}

// Kept at namespace scope because the recorder is handed over as a plain function, which cannot
// capture a test's locals.
std::vector<std::pair<WORD, BOOL>> penCalls;
void RecordPenCall(WORD flags, BOOL registering) { penCalls.push_back({flags, registering}); }

class PenServices : public ::testing::TestWithParam<const char*> {};

TEST_P(PenServices, RegisterAtTheStartAndDeregisterAtTheEnd) {
    Scenario s;
    s.InstallPenServices(RecordPenCall);
    s.Key(100, VK_ESCAPE);
    // The parameter is a const char*, so it is wrapped in a std::string to compare the text and
    // not the addresses.
    if (std::string(GetParam()) == "/s")
        RunSaverMode(s);
    else
        RunConfiguration(s);
    // Comparing the whole vector fixes the number of calls and their order as well as the
    // arguments: one call with TRUE, then one with FALSE, both with flags 1.
    EXPECT_EQ(penCalls, (std::vector<std::pair<WORD, BOOL>>{{1, TRUE}, {1, FALSE}}));
}

INSTANTIATE_TEST_SUITE_P(Entry, PenServices, ::testing::Values("/s", "/c"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return testname::Spelled(info.param);
                         });

TEST(Entry, HelpFilterIsInstalledForTheRun) {
    Scenario s;
    // Neither test of the hook count expects -1, so a probe that never ran cannot pass for a count
    // of 0 or 1.
    int hooksDuringRun = -1;
    s.At(50, [&] { hooksDuringRun = s.Live().hooks; });
    s.Key(100, 'Q');
    RunSaverMode(s);
    EXPECT_EQ(hooksDuringRun, 1);
    EXPECT_EQ(s.Live().hooks, 0);
    // The hook's procedure instance has to be released along with the hook; removing the hook
    // alone would leave this count above zero.
    EXPECT_EQ(s.Live().procInstances, 0);
}

TEST(Entry, NoHelpFilterWithoutTheHelpMessage) {
    Scenario s;
    // Without a registered message number the filter would have nothing to post, so the entry is
    // expected to run the saver with no hook at all.
    s.FailRegisterWindowMessage();
    int hooksDuringRun = -1;
    s.At(50, [&] { hooksDuringRun = s.Live().hooks; });
    s.Key(100, 'Q');
    RunSaverMode(s);
    EXPECT_EQ(hooksDuringRun, 0);
}

enum class StartFailure { RegisterClass, CreateWindow, DialogInstance };

class FailureToStart : public ::testing::TestWithParam<StartFailure> {};

TEST_P(FailureToStart, EndsWithZero) {
    Scenario s;
    s.EndAt(5000);
    const char* line = "/s";
    switch (GetParam()) {
        case StartFailure::RegisterClass: s.FailRegisterClass(); break;
        case StartFailure::CreateWindow: s.FailCreateWindow(); break;
        case StartFailure::DialogInstance:
            s.FailMakeProcInstance(1);  // the hook's instance is the first made, the dialog's the second
            line = "/c";
            break;
    }
    // RunSaver is called directly because the exit code is the point here: even "/c", which
    // normally ends with 1, must give 0 when its dialog cannot be made.
    EXPECT_EQ(RunSaver(s, line), 0);
    EXPECT_LT(s.Now(), 5000u);
}

INSTANTIATE_TEST_SUITE_P(Entry, FailureToStart,
                         ::testing::Values(StartFailure::RegisterClass, StartFailure::CreateWindow,
                                           StartFailure::DialogInstance),
                         [](const ::testing::TestParamInfo<StartFailure>& info) {
                             switch (info.param) {
                                 case StartFailure::RegisterClass: return "RegisterClass";
                                 case StartFailure::CreateWindow: return "CreateWindow";
                                 case StartFailure::DialogInstance: return "DialogInstance";
                             }
                             // Reached only by a value outside the enumeration; the switch has no
                             // default, and the lambda must return a name on every path.
                             return "Unknown";
                         });

TEST(Entry, SaverRunLeavesNothingAlive) {
    Scenario s;
    s.WriteFile("control.ini", SaverSection("Speed=55\n"));
    s.MoveTo(1000, 10, 10);
    s.MoveTo(1100, 100, 100);
    int live = -1;
    // Sampled before the first mouse move at 1000, while the saver is still up. A total above zero
    // here shows that the counters do count, which gives the zero after the run its meaning.
    s.At(500, [&] { live = s.Live().Total(); });
    RunSaverMode(s);
    EXPECT_GT(live, 0);
    platform::testing::LiveObjects left = s.Live();
    left.classes = 0;  // a task's classes live until the task ends
    EXPECT_EQ(left.Total(), 0) << s.Live().Describe();
}

}  // namespace
