// The configuration dialog's OK when the settings cannot be written: a box says so, the
// dialog stays open and Cancel still ends it, and the old file stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "support/UnwritableProfile.h"

namespace {

using namespace saver_test;

HWND ConfigDialog() { return Window("Ruvadidav Configuration"); }

class SettingsWriteFailure : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(SettingsWriteFailure, ABoxSaysSoAndTheDialogStaysOpen) {
    Scenario s;
    UnwritableProfile profile(s, GetParam(), SaverSection("Speed=250\n"));
    ASSERT_EQ(profile.Error(), "");
    // A check runs only while the program runs: count them, so that an early end shows.
    int checks = 0;
    uint32_t t = ReplaceText(s, 100, "500");
    s.Key(t, VK_RETURN);
    s.At(t + 20, [&] {
        ++checks;
        ExpectNotSavedBox("The settings could not be saved.");
        EXPECT_NE(ConfigDialog(), 0) << "the dialog stays open";
    });
    s.Key(t + 30, VK_RETURN);
    s.At(t + 50, [&] {
        ++checks;
        EXPECT_EQ(Window("Ruvadidav"), 0);
        EXPECT_NE(ConfigDialog(), 0);
    });
    s.Key(t + 60, VK_ESCAPE);
    EXPECT_EQ(RunSaver(s, "/c"), 1);
    EXPECT_EQ(checks, 2);
    EXPECT_LE(s.Now(), t + 61) << "Cancel ends the dialog and the program";
    profile.ExpectUnchanged(s);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsWriteFailure, EveryWriteFailure(), WriteFailureName);

}  // namespace
