#include <gtest/gtest.h>

#include "drivers/sdl/KeyMap.h"
#include "winconst.h"

namespace platform {
namespace {

TEST(KeyMap, GivesTheVirtualKeyOfEachKey) {
    struct Case {
        const char* sdlName;
        uint16_t vk;
    } cases[] = {
        {"A", 'A'}, {"Z", 'Z'}, {"0", '0'}, {"9", '9'},
        {"F1", VK_F1}, {"F12", VK_F12}, {"F13", 0},
        {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN},
        {"Home", VK_HOME}, {"End", VK_END}, {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT},
        {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Backspace", VK_BACK}, {"Tab", VK_TAB},
        {"Return", VK_RETURN}, {"Keypad Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
        {"Left Shift", VK_SHIFT}, {"Right Shift", VK_SHIFT}, {"Left Ctrl", VK_CONTROL},
        {"Right Ctrl", VK_CONTROL}, {"Left Alt", VK_MENU}, {"Right Alt", VK_MENU},
        {"CapsLock", VK_CAPITAL}, {"Pause", VK_PAUSE},
        {"Keypad 0", 0x60}, {"Keypad 1", 0x61}, {"Keypad 9", 0x69}, {"Keypad *", 0x6A},
        {"Keypad +", 0x6B}, {"Keypad -", 0x6D}, {"Keypad .", 0x6E}, {"Keypad /", 0x6F},
        {";", 0xBA}, {"=", 0xBB}, {",", 0xBC}, {"-", 0xBD}, {".", 0xBE}, {"/", 0xBF},
        {"`", 0xC0}, {"[", 0xDB}, {"\\", 0xDC}, {"]", 0xDD}, {"'", 0xDE},
        {"AudioPlay", 0}, {"Left GUI", 0}, {"no such key", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdlName);
        EXPECT_EQ(VirtualKeyFromSdlName(c.sdlName), c.vk);
    }
}

TEST(KeyMap, OnlyBackTabReturnAndEscapeTypeAControlCharacter) {
    struct Case {
        uint16_t vk;
        uint8_t ch;
    } cases[] = {
        {VK_BACK, 0x08}, {VK_TAB, 0x09}, {VK_RETURN, 0x0D}, {VK_ESCAPE, 0x1B},
        {VK_SPACE, 0}, {VK_DELETE, 0}, {'A', 0}, {VK_F1, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(ControlCharForKey(c.vk), c.ch);
    }
}

}  // namespace
}  // namespace platform
