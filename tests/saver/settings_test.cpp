// Loading the six settings from the profile and writing one back.
#include <gtest/gtest.h>

#include <cstring>

#include "saver/Saver.h"
#include "support/SaverRun.h"

namespace {

using saver_test::SaverSection;
using saver_test::Scenario;

// The tests write a control.ini into the scenario's Windows directory, call LoadSaverSettings and
// compare the global SaverSettings with what the text should give; one goes the other way and
// reads back what WriteSettingValue stored. SetUp puts the section, key and file names into
// SaverTexts, and they must match the names the tests write. Each test has its own Scenario, so no
// profile carries over, while SaverSettings is shared and must be loaded anew before its fields
// are checked.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(SaverTexts.SectionName, "ScreenSaver.Ruvadidav");
        std::strcpy(SaverTexts.ProtectedKey, "PWProtected");
        std::strcpy(SaverTexts.ProfileFile, "control.ini");
    }
    Scenario scenario;  // a fresh Windows directory
};

struct LoadCase {
    const char* profile;
    uint16_t speed;
    // The maximum comes before the minimum, so 150, 100 in a row means MaxSize 150 and MinSize
    // 100.
    int16_t maxSize, minSize, clearAfter;
    uint16_t clearAtStart, protectedFlag;
};

TEST_F(SettingsTest, LoadsBoundedValues) {
    // Sizes and ClearAfter are expected to count as signed 16-bit numbers: 40000 becomes 40000 -
    // 65536 = -25536 and ends at the lower bound, 5 or 0. Speed is unsigned, so 65535 ends at its
    // upper bound, 999. MinSize=300 with MaxSize=100 comes out limited and swapped, as 100 and
    // 200. The two flags keep their values, 7 and 2, and are not reduced to 1.
    const LoadCase cases[] = {
        {"", 0, 75, 5, 20, 0, 0},
        {"MaxSize=3\n", 0, 5, 5, 20, 0, 0},
        {"MaxSize=300\n", 0, 200, 5, 20, 0, 0},
        {"MaxSize=40000\n", 0, 5, 5, 20, 0, 0},
        {"MinSize=150\nMaxSize=100\n", 0, 150, 100, 20, 0, 0},
        {"MinSize=300\nMaxSize=100\n", 0, 200, 100, 20, 0, 0},
        {"Speed=999\n", 999, 75, 5, 20, 0, 0},
        {"Speed=1000\n", 999, 75, 5, 20, 0, 0},
        {"Speed=65535\n", 999, 75, 5, 20, 0, 0},
        {"ClearAfter=10000\n", 0, 75, 5, 9999, 0, 0},
        {"ClearAfter=40000\n", 0, 75, 5, 0, 0, 0},
        {"ClearAfter=0\n", 0, 75, 5, 0, 0, 0},
        {"ScreenClearAtStart=7\nPWProtected=2\n", 0, 75, 5, 20, 7, 2},
        {"speed=12\nmaxsize=60\nMINSIZE=8\n", 12, 60, 8, 20, 0, 0},
        {"MaxSize=130\nMinSize=126\n", 0, 130, 126, 20, 0, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.profile);
        scenario.WriteFile("control.ini", SaverSection(c.profile));
        LoadSaverSettings();
        EXPECT_EQ(SaverSettings.Speed, c.speed);
        EXPECT_EQ(SaverSettings.MaxSize, c.maxSize);
        EXPECT_EQ(SaverSettings.MinSize, c.minSize);
        EXPECT_EQ(SaverSettings.ClearAfter, c.clearAfter);
        EXPECT_EQ(SaverSettings.ScreenClearAtStart, c.clearAtStart);
        EXPECT_EQ(SaverSettings.PWProtected, c.protectedFlag);
    }
}

TEST_F(SettingsTest, OtherSectionsDoNotCount) {
    // The first section's name is the start of the saver's own, so a match on a prefix alone would
    // show up as Speed 300.
    scenario.WriteFile("control.ini", "[ScreenSaver]\nSpeed=300\nMaxSize=9\n[Other]\nMinSize=50\n");
    LoadSaverSettings();
    EXPECT_EQ(SaverSettings.Speed, 0);
    EXPECT_EQ(SaverSettings.MaxSize, 75);
    EXPECT_EQ(SaverSettings.MinSize, 5);
}

// Whatever the file holds, the loaded settings lie within their bounds and the file is
// left exactly as it was.
TEST_F(SettingsTest, BrokenProfilesLoadBoundedAndStayUnchanged) {
    // The explicit lengths keep what follows an embedded NUL; built from the literal alone, the
    // last text would be cut to Speed=5, 7 of its 18 bytes.
    const std::string broken[] = {
        std::string("\0\0\0garbage\xff\xfe", 13),
        SaverSection("Speed\nMaxSize\nMinSize==\n=5\n"),
        SaverSection("Speed=-1\nMaxSize=12abc\nMinSize=99999999999\nClearAfter=-20\n"),
        SaverSection(std::string(100000, 'x') + "\nMaxSize=" + std::string(5000, '9') + "\n"),
        SaverSection(std::string("Speed=5\0\nMaxSize=7", 18)),
    };
    for (const std::string& bytes : broken) {
        scenario.WriteFile("control.ini", bytes);
        LoadSaverSettings();
        const SAVERSETTINGS& s = SaverSettings;
        EXPECT_LE(s.Speed, 999);
        EXPECT_GE(s.MinSize, 5);
        EXPECT_LE(s.MinSize, s.MaxSize);
        EXPECT_LE(s.MaxSize, 200);
        EXPECT_GE(s.ClearAfter, 0);
        EXPECT_LE(s.ClearAfter, 9999);
        EXPECT_EQ(scenario.ReadFile("control.ini"), bytes);
    }
}

TEST_F(SettingsTest, MissingProfileGivesDefaults) {
    LoadSaverSettings();
    EXPECT_EQ(SaverSettings.Speed, 0);
    EXPECT_EQ(SaverSettings.MaxSize, 75);
    EXPECT_EQ(SaverSettings.MinSize, 5);
    EXPECT_EQ(SaverSettings.ClearAfter, 20);
    EXPECT_EQ(SaverSettings.PWProtected, 0);
}

TEST_F(SettingsTest, WriteSettingValueStoresUnsignedDecimal) {
    // The bound of 999 applies on loading, not here: 65535 is stored whole, and -5 becomes 65536 -
    // 5 = 65531.
    const struct {
        WORD value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {65535, "65535"}, {static_cast<WORD>(-5), "65531"}};
    for (const auto& c : cases) {
        WriteSettingValue("ScreenSaver.Ruvadidav", "Speed", c.value);
        char text[40];
        // The default is no number, so a value that was never stored cannot match.
        GetPrivateProfileString("ScreenSaver.Ruvadidav", "Speed", "absent", text, sizeof text, "control.ini");
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
