// The headless driver's scripted user: the events a keyboard and a mouse would give.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "drivers/headless/HeadlessDriver.h"
#include "drivers/headless/ScriptedUser.h"
#include "winconst.h"

using platform::HeadlessDriver;
using platform::InputEvent;
using platform::ScriptedUser;

namespace {

// What the driver gives out, one word an event: "v41" key 0x41 down, "^41" up, "c61" the
// character 0x61, "b0@3,4+5" button 0 down at 3,4 at 5 ms ("B" up), "m3,4+5" a move.
std::string Script(const std::function<void(ScriptedUser&)>& script) {
    platform::HeadlessOptions options;
    options.width = options.height = 100;
    HeadlessDriver driver(options);
    ScriptedUser user(driver, 50, 50);
    script(user);
    std::string words;
    InputEvent e;
    char word[32];
    while (driver.WaitEvent(platform::Driver::kNoDeadline, e) && e.kind != InputEvent::EndSession) {
        switch (e.kind) {
            case InputEvent::KeyDown: std::snprintf(word, sizeof word, "v%02X", e.vk); break;
            case InputEvent::KeyUp: std::snprintf(word, sizeof word, "^%02X", e.vk); break;
            case InputEvent::Char: std::snprintf(word, sizeof word, "c%02X", e.ch); break;
            case InputEvent::MouseMove:
                std::snprintf(word, sizeof word, "m%d,%d+%llu", e.x, e.y, static_cast<unsigned long long>(e.timeMs));
                break;
            default:
                std::snprintf(word, sizeof word, "%c%d@%d,%d+%llu", e.kind == InputEvent::ButtonDown ? 'b' : 'B',
                              e.button, e.x, e.y, static_cast<unsigned long long>(e.timeMs));
                break;
        }
        if (!words.empty()) words += ' ';
        words += word;
    }
    return words;
}

TEST(ScriptedUser, TypesEachCharacterWithTheKeyOfAUsKeyboard) {
    struct Case {
        const char* text;
        const char* events;
    } cases[] = {
        {"a", "v41 c61 ^41"},
        {"7", "v37 c37 ^37"},
        {"B", "v10 v42 c42 ^42 ^10"},  // Shift held around a capital
        {"!", "v10 v31 c21 ^31 ^10"},
        {";", "vBA c3B ^BA"},
        {":", "v10 vBA c3A ^BA ^10"},
        {"\"", "v10 vDE c22 ^DE ^10"},
        {" \n", "v20 c20 ^20 v0D c0A ^0D"},
        {"\xE9", "cE9"},  // no key types it: the character alone
        {"aB", "v41 c61 ^41 v10 v42 c42 ^42 ^10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Script([&](ScriptedUser& u) { u.Type(10, c.text); }), c.events);
    }
}

TEST(ScriptedUser, AKeyTypesItsCharacterAsShiftIsHeldOrNot) {
    EXPECT_EQ(Script([](ScriptedUser& u) { u.Key(10, 'A'); }), "v41 c61 ^41");
    EXPECT_EQ(Script([](ScriptedUser& u) { u.Key(10, VK_RETURN); }), "v0D c0D ^0D");
    EXPECT_EQ(Script([](ScriptedUser& u) { u.Key(10, VK_F1); }), "v70 ^70");
    EXPECT_EQ(Script([](ScriptedUser& u) {
                  u.KeyDown(10, VK_SHIFT);
                  u.Key(11, 'A');
                  u.Key(13, '1');   // a shifted digit is no digit
                  u.Type(14, "D");  // Shift is held already
                  u.KeyUp(15, VK_SHIFT);
                  u.Key(16, 'A');
                  u.Type(20, "C");  // Shift is held by nobody: the typing holds it
              }),
              "v10 v41 c41 ^41 v31 ^31 v44 c44 ^44 ^10 v41 c61 ^41 v10 v43 c43 ^43 ^10");
}

TEST(ScriptedUser, APressCutOffByTheEndMissesOnlyWhatTrailsIt) {
    platform::HeadlessOptions options;
    options.endMs = 10;
    HeadlessDriver driver(options);
    ScriptedUser user(driver, 0, 0);
    user.Key(10, 'A');                 // down and its character at 10 run, the release at 11 trails
    user.Click(10, 0);                 // so does the button's release
    user.KeyWith(10, VK_MENU, VK_F4);  // the modifier runs; F4 at 11 must
    user.Type(12, "b");
    user.ButtonUp(13, 2);
    user.MoveTo(14, 3, 4);
    EXPECT_EQ(user.LastMs(), 14u);
    InputEvent e;
    while (driver.WaitEvent(platform::Driver::kNoDeadline, e) && e.kind != InputEvent::EndSession) {
    }
    EXPECT_EQ(driver.Unrun(), (std::vector<std::string>{"key down 0x73 at 11 ms", "key down 0x42 at 12 ms",
                                                        "middle button up at 13 ms", "move to (3, 4) at 14 ms"}));
}

TEST(ScriptedUser, ClicksWhereTheMouseWasMovedTo) {
    EXPECT_EQ(Script([](ScriptedUser& u) {
                  u.Click(5, 0);
                  u.MoveTo(10, 3, 4);
                  u.Click(20, 1);
              }),
              "b0@50,50+5 B0@50,50+6 m3,4+10 b1@3,4+20 B1@3,4+21");
}

}  // namespace
