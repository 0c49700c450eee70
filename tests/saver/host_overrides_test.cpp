// The settings a screen-saver host gives for one run (the task's profile overlay): the
// painter loads them over control.ini's, within the same bounds, and the file stays byte
// for byte as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "saver/Saver.h"
#include "support/SaverRun.h"

namespace {

using namespace saver_test;

struct Loaded {
    uint16_t speed;
    int16_t maxSize, minSize, clearAfter;
    uint16_t clearAtStart;
};

struct OverrideCase {
    const char* name;
    const char* profile;
    std::vector<std::pair<const char*, const char*>> set;
    // Caps on what is loaded: a limit lowers a larger value and leaves a smaller one, as with 49
    // over the file's 30.
    std::vector<std::pair<const char*, int16_t>> limits;
    Loaded expected;
};

// Key names match whatever their case: maxsize replaces MaxSize. In WhereTheFileHasNone the
// overlay's MinSize of 300 is cut to 200, which is more than the default MaxSize of 75, so the two
// change places and are loaded as 75 and 200.
const OverrideCase kCases[] = {
    {"NoneTheFileCounts", "Speed=55\nMaxSize=100\n", {}, {}, {55, 100, 5, 20, 0}},
    {"OverTheFile", "Speed=55\nMaxSize=100\n", {{"Speed", "300"}, {"maxsize", "60"}}, {}, {300, 60, 5, 20, 0}},
    // Keys the file lacks, and the loader's bounds on what the overlay says.
    {"WhereTheFileHasNone",
     "",
     {{"ClearAfter", "0"}, {"ScreenClearAtStart", "1"}, {"MinSize", "300"}},
     {},
     {0, 200, 75, 0, 1}},
    // A small window: sizes no larger than it allows, whatever the file or overlay says.
    {"LimitOnTheFile", "MaxSize=150\nMinSize=120\n", {}, {{"MaxSize", 49}, {"MinSize", 49}}, {0, 49, 49, 20, 0}},
    {"LimitAboveTheFile", "MaxSize=30\n", {}, {{"MaxSize", 49}, {"MinSize", 49}}, {0, 30, 5, 20, 0}},
    {"LimitOnTheOverlay", "", {{"MaxSize", "120"}}, {{"MaxSize", 49}}, {0, 49, 5, 20, 0}},
};

class HostOverrides : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(HostOverrides, ReplaceTheFilesValuesForTheRunAndLeaveTheFileAlone) {
    const OverrideCase& c = GetParam();
    {
        Scenario s;
        // The tail adds a comment, mixed line endings and a Speed in another section, which must
        // neither be read nor changed.
        const std::string file = SaverSection(c.profile) + "; the user's own note\r\n[Other]\nSpeed=1\n";
        s.WriteFile("control.ini", file);
        for (const auto& [key, value] : c.set)
            s.Options().profile.Set("control.ini", "ScreenSaver.Ruvadidav", key, value);
        // The file and section are spelt in another case than for Set above, so the overlay has to
        // match them without regard to case.
        for (const auto& [key, limit] : c.limits)
            s.Options().profile.Limit("CONTROL.INI", "screensaver.ruvadidav", key, limit);
        Loaded got{};
        // SaverSettings is read in the middle of the run, once the saver has loaded it. If this
        // step is not reached, the zeroed got fails every row, as no row expects a MaxSize of 0.
        s.At(100, [&] {
            got = {SaverSettings.Speed, SaverSettings.MaxSize, SaverSettings.MinSize, SaverSettings.ClearAfter,
                   SaverSettings.ScreenClearAtStart};
        });
        s.EndAt(200);
        RunSaverMode(s);
        EXPECT_EQ(got.speed, c.expected.speed);
        EXPECT_EQ(got.maxSize, c.expected.maxSize);
        EXPECT_EQ(got.minSize, c.expected.minSize);
        EXPECT_EQ(got.clearAfter, c.expected.clearAfter);
        EXPECT_EQ(got.clearAtStart, c.expected.clearAtStart);
        EXPECT_EQ(s.ReadFile("control.ini"), file);
    }
}

INSTANTIATE_TEST_SUITE_P(Saver, HostOverrides, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });

TEST(HostOverride, OnlyTheNamedFileAndSectionAreOverridden) {
    Scenario s;
    s.WriteFile("control.ini", "[Other]\nSpeed=7\n");
    s.Options().profile.Set("control.ini", "ScreenSaver.Ruvadidav", "Speed", "300");
    // elsewhere would be 0 even if the step below did not run; the 7 in other proves that it did.
    UINT other = 0, elsewhere = 0;
    char text[16] = {};
    s.At(100, [&] {
        other = GetPrivateProfileInt("Other", "Speed", 0, "control.ini");
        elsewhere = GetPrivateProfileInt("ScreenSaver.Ruvadidav", "Speed", 0, "win.ini");
        // The section is not in the file at all, so the text can come only from the overlay.
        GetPrivateProfileString("ScreenSaver.Ruvadidav", "Speed", "", text, sizeof text, "control.ini");
    });
    s.EndAt(200);
    RunSaverMode(s);
    EXPECT_EQ(other, 7u);
    EXPECT_EQ(elsewhere, 0u);
    EXPECT_STREQ(text, "300");
}

}  // namespace
