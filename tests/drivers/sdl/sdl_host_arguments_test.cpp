#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/sdl/SdlDriver.h"

namespace platform {
namespace {

// Runs the parser over words (the program's name first) and gives back what stays in argv.
struct Parsed {
    bool ok = false;
    SdlOptions options;
    std::vector<std::string> rest;
    std::string error;
};

Parsed Parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    Parsed p;
    p.ok = ParseHostArguments(argc, argv.data(), p.options, p.error);
    for (int i = 0; i < argc; ++i) p.rest.push_back(argv[i]);
    EXPECT_EQ(argv[argc], nullptr) << "argv must stay terminated";
    return p;
}

TEST(HostArguments, TakesTheHostsWordsOutAndKeepsTheRestInOrder) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> rest;
        bool embedded, useRoot;
        uint64_t id;
    } cases[] = {
        {{"ruvadidav", "/s"}, {"ruvadidav", "/s"}, false, false, 0},
        {{"ruvadidav", "-root"}, {"ruvadidav"}, true, true, 0},
        {{"ruvadidav", "--root", "/s"}, {"ruvadidav", "/s"}, true, true, 0},
        {{"ruvadidav", "/s", "-window-id", "0x1c00007"}, {"ruvadidav", "/s"}, true, false, 0x1c00007},
        {{"ruvadidav", "--window-id", "29360135", "/c"}, {"ruvadidav", "/c"}, true, false, 29360135},
        {{"ruvadidav", "-s", "--window-id", "0X1F", "x"}, {"ruvadidav", "-s", "x"}, true, false, 0x1F},
        // The last word wins, as with most programs' options.
        {{"ruvadidav", "-window-id", "5", "-root"}, {"ruvadidav"}, true, true, 5},
        {{"ruvadidav", "-root", "-window-id", "5"}, {"ruvadidav"}, true, false, 5},
        // Words that only look alike are the saver's.
        {{"ruvadidav", "-Root", "root", "-window"}, {"ruvadidav", "-Root", "root", "-window"}, false, false, 0},
    };
    unsetenv("XSCREENSAVER_WINDOW");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        Parsed p = Parse(c.words);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.rest, c.rest);
        EXPECT_EQ(p.options.embedded, c.embedded);
        EXPECT_EQ(p.options.useRoot, c.useRoot);
        EXPECT_EQ(p.options.windowId, c.id);
    }
}

TEST(HostArguments, AnIdThatIsNoNumberIsAnErrorAndArgvStaysWhole) {
    const std::vector<std::vector<std::string>> cases = {
        {"ruvadidav", "/s", "-window-id"},
        {"ruvadidav", "-window-id", "zz", "/s"},
        {"ruvadidav", "--window-id", "0x"},
        {"ruvadidav", "--window-id", "12abc"},
        {"ruvadidav", "--window-id", "-5"},
        {"ruvadidav", "--window-id", "0"},
        {"ruvadidav", "--window-id", ""},
    };
    unsetenv("XSCREENSAVER_WINDOW");
    for (const auto& words : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        Parsed p = Parse(words);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find("window id"), std::string::npos) << p.error;
        EXPECT_EQ(p.rest, words);
        EXPECT_FALSE(p.options.embedded);
    }
}

TEST(HostArguments, ReadsTheHostsWindowFromTheEnvironment) {
    setenv("XSCREENSAVER_WINDOW", "0x2a00003", 1);
    Parsed p = Parse({"ruvadidav", "/s"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.embedded);
    EXPECT_FALSE(p.options.useRoot);
    EXPECT_EQ(p.options.windowId, 0x2a00003u);
    EXPECT_EQ(p.rest, (std::vector<std::string>{"ruvadidav", "/s"}));

    setenv("XSCREENSAVER_WINDOW", "44040195", 1);
    p = Parse({"ruvadidav", "-root"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.useRoot) << "a word on the command line overrides the environment";

    setenv("XSCREENSAVER_WINDOW", "window", 1);
    p = Parse({"ruvadidav", "/s"});
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find("XSCREENSAVER_WINDOW"), std::string::npos) << p.error;
    unsetenv("XSCREENSAVER_WINDOW");
}

TEST(WindowId, AcceptsHexAndDecimalOnly) {
    struct Case {
        const char* text;
        bool ok;
        uint64_t id;
    } cases[] = {
        {"0x1c00007", true, 0x1c00007}, {"0XfF", true, 0xFF}, {"29360135", true, 29360135},
        {"1", true, 1}, {"0xffffffffffffffff", true, UINT64_MAX},
        {"0x10000000000000000", false, 0}, {"99999999999999999999999", false, 0},
        {"0", false, 0}, {"0x0", false, 0}, {"0x", false, 0}, {"", false, 0}, {" 12", false, 0},
        {"12 ", false, 0}, {"+12", false, 0}, {"0x-1", false, 0}, {"0x+1", false, 0}, {"1e3", false, 0},
        {"0x0x200001", false, 0}, {"0X0x1F", false, 0}, {"0x12g", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint64_t id = 0;
        EXPECT_EQ(ParseWindowId(c.text, id), c.ok);
        if (c.ok) {
            EXPECT_EQ(id, c.id);
        }
    }
}

}  // namespace
}  // namespace platform
