// The saver's settings on a host's command line: the words of ruvadidav.xml, their bounds,
// and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace {

// Runs ParseHostOptions on sample command lines and LimitSizesToWindow on sample window sizes,
// then reads the resulting overlay back by file, section and key. Parse turns a list of words into
// the argument array and returns the outcome, the overlay and the error together, so each test is
// a table of inputs and expected results. The file and section named here must match those the
// overlay is filled under, or its lookups find nothing.
const char kFile[] = "control.ini";
const char kSection[] = "ScreenSaver.Ruvadidav";

struct Parsed {
    bool ok = false;
    platform::ProfileOverlay overlay;
    std::string error;
};

// Takes the words by value because it adds a program name in front and hands out writable pointers
// into the strings. The pointers are collected only after the insert, which may move the strings.
Parsed Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "ruvadidav");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The array ends with a null pointer, as main's does, and the count passed below leaves it
    // out.
    argv.push_back(nullptr);
    Parsed p;
    p.ok = ParseHostOptions(static_cast<int>(words.size()), argv.data(), p.overlay, p.error);
    return p;
}

// An absent key becomes a word of its own, so a table can tell a setting left alone from one set
// to 0.
std::string ValueOf(const platform::ProfileOverlay& overlay, const char* key) {
    return overlay.Value(kFile, kSection, key).value_or("(none)");
}

// One dash or two are accepted, and the last of repeated words wins: -speed 0 followed by -speed
// 999 gives 999. The words -fps, /s and S are accepted but set none of the five keys.
TEST(HostOptions, EachWordSetsItsKey) {
    struct Case {
        std::vector<std::string> words;
        const char* speed;
        const char* maxSize;
        const char* minSize;
        const char* clearAfter;
        const char* clearAtStart;
    } cases[] = {
        {{}, "(none)", "(none)", "(none)", "(none)", "(none)"},
        {{"-speed", "250", "-max-size", "40"}, "250", "40", "(none)", "(none)", "(none)"},
        {{"--min-size", "5", "--clear-after", "9999", "-fps"}, "(none)", "(none)", "5", "9999", "(none)"},
        {{"-speed", "0", "-speed", "999", "-clear-after", "0"}, "999", "(none)", "(none)", "0", "(none)"},
        {{"-clear-at-start"}, "(none)", "(none)", "(none)", "(none)", "1"},
        {{"-clear-at-start", "--no-clear-at-start"}, "(none)", "(none)", "(none)", "(none)", "0"},
        {{"-max-size", "200", "/s"}, "(none)", "200", "(none)", "(none)", "(none)"},
        {{"S", "--fps"}, "(none)", "(none)", "(none)", "(none)", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        Parsed p = Parse(c.words);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(ValueOf(p.overlay, "Speed"), c.speed);
        EXPECT_EQ(ValueOf(p.overlay, "MaxSize"), c.maxSize);
        EXPECT_EQ(ValueOf(p.overlay, "MinSize"), c.minSize);
        EXPECT_EQ(ValueOf(p.overlay, "ClearAfter"), c.clearAfter);
        EXPECT_EQ(ValueOf(p.overlay, "ScreenClearAtStart"), c.clearAtStart);
    }
}

// Values must be plain digits within the bounds. 65541 is refused although its low 16 bits alone
// would give 5, which is in range.
TEST(HostOptions, AnUnknownWordOrABadValueIsRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{"/c"}, "unknown option \"/c\""},
        {{"-c"}, "unknown option \"-c\""},
        {{"/s", "5"}, "unknown option \"5\""},
        {{"-speeds", "5"}, "unknown option \"-speeds\""},
        {{"-Speed", "5"}, "unknown option \"-Speed\""},
        {{"---speed", "5"}, "unknown option"},
        {{"-speed"}, "-speed needs a whole number from 0 to 999"},
        {{"-speed", "1000"}, "-speed needs a whole number from 0 to 999, not \"1000\""},
        {{"-speed", "-1"}, "not \"-1\""},
        {{"-speed", "+5"}, "not \"+5\""},
        {{"-speed", "5x"}, "not \"5x\""},
        {{"-speed", ""}, "not \"\""},
        {{"-speed", "65541"}, "not \"65541\""},
        {{"-max-size", "4"}, "-max-size needs a whole number from 5 to 200, not \"4\""},
        {{"-min-size", "201"}, "from 5 to 200"},
        {{"-clear-after", "10000"}, "from 0 to 9999"},
        {{"-fps", "-clear-after"}, "-clear-after needs a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        Parsed p = Parse(c.words);
        EXPECT_FALSE(p.ok);
        // Only a part of the message has to match, so a case may list just the piece it is about.
        EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
        EXPECT_TRUE(p.overlay.Empty()) << "a refused line sets nothing";
    }
}

// The limit is a third of the shorter side, less 1, but at least 5: 150 gives 50 - 1 = 49.
// DrawSphere's radius can reach MaxSize + 1, which is then 50. From 603 on the result would be
// 200, the ordinary upper bound, so no limit is set.
TEST(HostOptions, ASmallWindowLimitsTheSizesToAThirdOfItsShorterSide) {
    struct Case {
        int width, height;
        int limit;  // -1: none
    } cases[] = {
        {200, 150, 49}, {150, 200, 49}, {1920, 1080, -1}, {603, 700, -1}, {700, 602, 199}, {20, 20, 5}, {0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::ProfileOverlay overlay;
        LimitSizesToWindow(c.width, c.height, overlay);
        for (const char* key : {"MaxSize", "MinSize"}) {
            std::optional<int16_t> limit = overlay.UpperLimit(kFile, kSection, key);
            EXPECT_EQ(limit.value_or(-1), c.limit) << key;
        }
    }
}

}  // namespace
