/*
 * Feeds argument lists to ParseHostArguments and checks which words it takes out, which host
 * window it settles on and how it reports a bad id; ParseWindowId is also checked by itself. Parse
 * turns strings into a terminated argv and collects the outcome for the tests to compare. An id on
 * the command line comes first, then the one in XSCREENSAVER_WINDOW, and the root window is used
 * when -root is given and neither names a window. That variable belongs to the whole process, so
 * each test that parses arguments sets or clears it beforehand.
 */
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
    // Holds the program's name too, since it is copied from argv[0] on.
    std::vector<std::string> rest;
    std::string error;
};

// The words are taken by value because argv points straight into their characters. They live until
// the return, by which time the remaining arguments have been copied into rest.
Parsed Parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is there as in main's argv, but argc does not count it.
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    Parsed p;
    // The call lowers argc when it takes words out, so the loop below copies just the ones that
    // stay. For "ruvadidav --root /s" it goes from 3 to 2.
    p.ok = ParseHostArguments(argc, argv.data(), p.options, p.error);
    for (int i = 0; i < argc; ++i) p.rest.push_back(argv[i]);
    EXPECT_EQ(argv[argc], nullptr) << "argv must stay terminated";
    return p;
}

TEST(HostArguments, TakesTheHostsWordsOutAndKeepsTheRestInOrder) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> rest;
        // An id sets embedded alone, while -root with no id sets useRoot as well and leaves the id
        // at 0.
        bool embedded, useRoot;
        uint64_t id;
    } cases[] = {
        {{"ruvadidav", "/s"}, {"ruvadidav", "/s"}, false, false, 0},
        {{"ruvadidav", "-root"}, {"ruvadidav"}, true, true, 0},
        {{"ruvadidav", "--root", "/s"}, {"ruvadidav", "/s"}, true, true, 0},
        {{"ruvadidav", "/s", "-window-id", "0x1c00007"}, {"ruvadidav", "/s"}, true, false, 0x1c00007},
        {{"ruvadidav", "--window-id", "29360135", "/c"}, {"ruvadidav", "/c"}, true, false, 29360135},
        {{"ruvadidav", "-s", "--window-id", "0X1F", "x"}, {"ruvadidav", "-s", "x"}, true, false, 0x1F},
        // A window named by id wins over -root, wherever the words stand.
        {{"ruvadidav", "-window-id", "5", "-root"}, {"ruvadidav"}, true, false, 5},
        {{"ruvadidav", "-root", "-window-id", "5"}, {"ruvadidav"}, true, false, 5},
        {{"ruvadidav", "-window-id", "5", "--window-id", "7"}, {"ruvadidav"}, true, false, 7},
        // Words that only look alike are the saver's.
        {{"ruvadidav", "-Root", "root", "-window"}, {"ruvadidav", "-Root", "root", "-window"}, false, false, 0},
    };
    // A value inherited from the caller's environment would choose a window even for the cases
    // that name none.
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
    // The id is missing, has no digits, trails off into letters, is negative or is zero. Some
    // cases put a saver's word before or after the bad option, to show that it is not lost either.
    const std::vector<std::vector<std::string>> cases = {
        {"ruvadidav", "/s", "-window-id"},  {"ruvadidav", "-window-id", "zz", "/s"},
        {"ruvadidav", "--window-id", "0x"}, {"ruvadidav", "--window-id", "12abc"},
        {"ruvadidav", "--window-id", "-5"}, {"ruvadidav", "--window-id", "0"},
        {"ruvadidav", "--window-id", ""},
    };
    unsetenv("XSCREENSAVER_WINDOW");
    for (const auto& words : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        Parsed p = Parse(words);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find("window id"), std::string::npos) << p.error;
        // A failed parse must not have removed the option or its value: the list comes back word
        // for word, at its full length.
        EXPECT_EQ(p.rest, words);
        EXPECT_FALSE(p.options.embedded);
    }
}

// The variable embeds the saver even without -root, and an unreadable value there is an error even
// when only "/s" is given. With both a valid id in it and -root, useRoot stays false, because the
// id already names the window.
TEST(HostArguments, RootMeansTheHostsWindowAndAnIdWinsOverBoth) {
    struct Case {
        const char* env;  // $XSCREENSAVER_WINDOW, null: unset
        std::vector<std::string> words;
        bool ok, embedded, useRoot;
        uint64_t id;
    } cases[] = {
        {"0x2a00003", {"ruvadidav", "/s"}, true, true, false, 0x2a00003},
        // xscreensaver starts its hacks as "ruvadidav --root" with its own window set.
        {"44040195", {"ruvadidav", "--root"}, true, true, false, 44040195},
        {"44040195", {"ruvadidav", "-root"}, true, true, false, 44040195},
        {"", {"ruvadidav", "-root"}, true, true, true, 0},
        {"0x2a00003", {"ruvadidav", "-root", "-window-id", "0x51"}, true, true, false, 0x51},
        // The environment is not even read when the id is on the command line.
        {"window", {"ruvadidav", "--window-id", "0x51", "-root"}, true, true, false, 0x51},
        {"window", {"ruvadidav", "/s"}, false, false, false, 0},
        {"window", {"ruvadidav", "-root"}, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words) + " XSCREENSAVER_WINDOW=" + (c.env ? c.env : "(unset)"));
        // The setting outlasts a case, so one without a value has to clear what the case before it
        // left behind.
        if (c.env)
            setenv("XSCREENSAVER_WINDOW", c.env, 1);
        else
            unsetenv("XSCREENSAVER_WINDOW");
        Parsed p = Parse(c.words);
        EXPECT_EQ(p.ok, c.ok) << p.error;
        // After a failure only the message is checked; it has to name the variable, so that the
        // user does not look for the mistake on the command line.
        if (!c.ok) {
            EXPECT_NE(p.error.find("XSCREENSAVER_WINDOW"), std::string::npos) << p.error;
            continue;
        }
        EXPECT_EQ(p.options.embedded, c.embedded);
        EXPECT_EQ(p.options.useRoot, c.useRoot);
        EXPECT_EQ(p.options.windowId, c.id);
    }
    // Later tests in the same process would otherwise inherit the last case's value.
    unsetenv("XSCREENSAVER_WINDOW");
}

// The limit is 64 bits: sixteen hex f digits still fit, and a 1 followed by sixteen zeros is one
// too many. Signs, spaces and a second 0x prefix are refused, though the C library's number
// parsing would accept some of these.
TEST(WindowId, AcceptsHexAndDecimalOnly) {
    struct Case {
        const char* text;
        bool ok;
        uint64_t id;
    } cases[] = {
        {"0x1c00007", true, 0x1c00007},
        {"0XfF", true, 0xFF},
        {"29360135", true, 29360135},
        {"1", true, 1},
        {"0xffffffffffffffff", true, UINT64_MAX},
        {"0x10000000000000000", false, 0},
        {"99999999999999999999999", false, 0},
        {"0", false, 0},
        {"0x0", false, 0},
        {"0x", false, 0},
        {"", false, 0},
        {" 12", false, 0},
        {"12 ", false, 0},
        {"+12", false, 0},
        {"0x-1", false, 0},
        {"0x+1", false, 0},
        {"1e3", false, 0},
        {"0x0x200001", false, 0},
        {"0X0x1F", false, 0},
        {"0x12g", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint64_t id = 0;
        EXPECT_EQ(ParseWindowId(c.text, id), c.ok);
        // What id holds after a refusal is not checked, so callers should go by the result alone.
        if (c.ok) {
            EXPECT_EQ(id, c.id);
        }
    }
}

}  // namespace
}  // namespace platform
