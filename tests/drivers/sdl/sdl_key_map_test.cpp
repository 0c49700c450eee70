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
        {"A", 'A'},
        {"Z", 'Z'},
        {"0", '0'},
        {"9", '9'},
        {"F1", VK_F1},
        {"F12", VK_F12},
        {"Left", VK_LEFT},
        {"Right", VK_RIGHT},
        {"Up", VK_UP},
        {"Down", VK_DOWN},
        {"Home", VK_HOME},
        {"End", VK_END},
        {"PageUp", VK_PRIOR},
        {"PageDown", VK_NEXT},
        {"Insert", VK_INSERT},
        {"Delete", VK_DELETE},
        {"Backspace", VK_BACK},
        {"Tab", VK_TAB},
        {"Return", VK_RETURN},
        {"Keypad Enter", VK_RETURN},
        {"Escape", VK_ESCAPE},
        {"Space", VK_SPACE},
        {"Left Shift", VK_SHIFT},
        {"Right Shift", VK_SHIFT},
        {"Left Ctrl", VK_CONTROL},
        {"Right Ctrl", VK_CONTROL},
        {"Left Alt", VK_MENU},
        {"Right Alt", VK_MENU},
        {"CapsLock", VK_CAPITAL},
        {"Pause", VK_PAUSE},
        {"Keypad 0", 0x60},
        {"Keypad 1", 0x61},
        {"Keypad 9", 0x69},
        {"Keypad *", 0x6A},
        {"Keypad +", 0x6B},
        {"Keypad -", 0x6D},
        {"Keypad .", 0x6E},
        {"Keypad /", 0x6F},
        {";", 0xBA},
        {"=", 0xBB},
        {",", 0xBC},
        {"-", 0xBD},
        {".", 0xBE},
        {"/", 0xBF},
        {"`", 0xC0},
        {"[", 0xDB},
        {"\\", 0xDC},
        {"]", 0xDD},
        {"'", 0xDE},
        {"F13", 0x7C},
        {"F24", 0x87},
        {"Left GUI", 0x5B},
        {"Right GUI", 0x5C},
        {"Application", 0x5D},
        {"Menu", 0x5D},
        {"AudioPlay", 0xB3},
        {"AudioNext", 0xB0},
        {"VolumeUp", 0xAF},
        {"Mute", 0xAD},
        {"Help", 0x2F},
        {"Keypad =", kVkUnassigned},
        {"no such key", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdlName);
        EXPECT_EQ(VirtualKeyFromSdlName(c.sdlName), c.vk);
    }
}

// SDL numbers a key that types a character by that character's code point, one that types
// none by its place ORed with 1 << 30, and places by their USB keyboard usage: the test
// writes them so, without SDL's headers.
constexpr int32_t kNoMeaning = 0, kPlaceless = 0x40000000;
enum Place : int32_t {
    kNoPlace = 0,
    kPlaceQ = 0x14,
    kPlaceZ = 0x1D,
    kPlace2 = 0x1F,
    kPlaceMinus = 0x2D,
    kPlaceApostrophe = 0x34,
    kPlaceBesideLeftShift = 0x64,
    kPlaceF13 = 0x68,
    kBeyondEveryPlace = 0x205,
};

// A key whose meaning in the layout has no code takes the code of its place on a US
// keyboard, as the keyboards of other countries report their keys; the meaning wins when
// there is one.
TEST(KeyMap, AKeyOfAnotherLayoutTakesTheCodeOfItsPlace) {
    struct Case {
        const char* what;
        int32_t key;
        int32_t place;
        uint16_t vk;
    } cases[] = {
        {"a-umlaut on a German keyboard", 0xE4, kPlaceApostrophe, 0xDE},
        {"sharp s on a German keyboard", 0xDF, kPlaceMinus, 0xBD},
        {"e-acute on a French keyboard", 0xE9, kPlace2, '2'},
        {"the key beside the left Shift", '<', kPlaceBesideLeftShift, 0xE2},
        {"a Cyrillic letter", 0x44F, kPlaceZ, 'Z'},
        {"Q where a French keyboard has A", 'a', kPlaceQ, 'A'},
        {"F13 without a meaning", kNoMeaning, kPlaceF13, 0x7C},
        {"no meaning and no place", kNoMeaning, kNoPlace, kVkUnassigned},
        {"a place SDL does not know", 0x10FFFF, kBeyondEveryPlace, kVkUnassigned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.place), c.vk);
    }
}

// Any key ends the saver, so none may be lost for want of a code.
TEST(KeyMap, EveryKeyOfEveryPlaceHasACode) {
    for (int32_t place = kNoPlace; place <= kBeyondEveryPlace; ++place) {
        SCOPED_TRACE(place);
        EXPECT_NE(VirtualKeyFromSdl(kNoMeaning, place), 0);
        EXPECT_NE(VirtualKeyFromSdl(kPlaceless | place, place), 0);
    }
}

TEST(KeyMap, OnlyBackTabReturnAndEscapeTypeAControlCharacter) {
    struct Case {
        uint16_t vk;
        uint8_t ch;
    } cases[] = {
        {VK_BACK, 0x08}, {VK_TAB, 0x09}, {VK_RETURN, 0x0D}, {VK_ESCAPE, 0x1B}, {VK_SPACE, 0}, {VK_DELETE, 0}, {'A', 0},
        {VK_F1, 0},      {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(ControlCharForKey(c.vk), c.ch);
    }
}

}  // namespace
}  // namespace platform
