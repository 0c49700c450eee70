/*
 * Finds the virtual-key code for an SDL key in two steps: first by what the key means in the
 * current layout, then by where it sits on a US keyboard. FromMeaning and FromPlace return 0 for
 * no code, which sends VirtualKeyFromSdl on to the next step and at last to kVkUnassigned. Runs of
 * consecutive codes, such as the letters, are computed; the constant tables hold the rest.
 */
#include "drivers/sdl/KeyMap.h"

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include "winconst.h"

namespace platform {

namespace {

// Codes that the interface header does not name: the numeric keypad, the lock keys and the
// punctuation keys of a US keyboard, numbered as on the classic PC; and the keys that later
// keyboards added (F13 to F24, the logo and menu keys, media and browser keys), numbered as
// those keyboards report them.
constexpr uint16_t kVkClear = 0x0C, kVkSelect = 0x29, kVkExecute = 0x2B, kVkSnapshot = 0x2C, kVkHelp = 0x2F,
                   kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkDecimal = 0x6E,
                   kVkDivide = 0x6F, kVkF13 = 0x7C, kVkNumLock = 0x90, kVkScroll = 0x91;
// The scripted user's table of punctuation keys has the same numbers apart from kVkOem102, so the
// two must change together.
constexpr uint16_t kVkSemicolon = 0xBA, kVkEquals = 0xBB, kVkComma = 0xBC, kVkMinus = 0xBD, kVkPeriod = 0xBE,
                   kVkSlash = 0xBF, kVkBackquote = 0xC0, kVkLeftBracket = 0xDB, kVkBackslash = 0xDC,
                   kVkRightBracket = 0xDD, kVkQuote = 0xDE, kVkOem102 = 0xE2;
constexpr uint16_t kVkLeftWin = 0x5B, kVkRightWin = 0x5C, kVkApps = 0x5D, kVkSleep = 0x5F, kVkBrowserBack = 0xA6,
                   kVkBrowserForward = 0xA7, kVkBrowserRefresh = 0xA8, kVkBrowserStop = 0xA9, kVkBrowserSearch = 0xAA,
                   kVkBrowserFavorites = 0xAB, kVkBrowserHome = 0xAC, kVkVolumeMute = 0xAD, kVkVolumeDown = 0xAE,
                   kVkVolumeUp = 0xAF, kVkMediaNext = 0xB0, kVkMediaPrevious = 0xB1, kVkMediaStop = 0xB2,
                   kVkMediaPlay = 0xB3, kVkLaunchMail = 0xB4, kVkLaunchMedia = 0xB5, kVkLaunchApp1 = 0xB6,
                   kVkLaunchApp2 = 0xB7;

// Maps one way only: several SDL keys may share a code, as the two Shift keys do.
struct KeyPair {
    SDL_Keycode sdl;
    uint16_t vk;
};

// Searched from the top after the runs in FromMeaning, so a row for a letter, digit or function
// key would not be reached.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_CLEAR, kVkClear},
    {SDLK_PRINTSCREEN, kVkSnapshot},
    {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_SCROLLLOCK, kVkScroll},
    {SDLK_KP_MULTIPLY, kVkMultiply},
    {SDLK_KP_PLUS, kVkAdd},
    {SDLK_KP_MINUS, kVkSubtract},
    {SDLK_KP_PERIOD, kVkDecimal},
    {SDLK_KP_DIVIDE, kVkDivide},
    {SDLK_SEMICOLON, kVkSemicolon},
    {SDLK_EQUALS, kVkEquals},
    {SDLK_COMMA, kVkComma},
    {SDLK_MINUS, kVkMinus},
    {SDLK_PERIOD, kVkPeriod},
    {SDLK_SLASH, kVkSlash},
    {SDLK_BACKQUOTE, kVkBackquote},
    {SDLK_LEFTBRACKET, kVkLeftBracket},
    {SDLK_BACKSLASH, kVkBackslash},
    {SDLK_RIGHTBRACKET, kVkRightBracket},
    {SDLK_QUOTE, kVkQuote},
    {SDLK_SELECT, kVkSelect},
    {SDLK_EXECUTE, kVkExecute},
    {SDLK_HELP, kVkHelp},
    {SDLK_LGUI, kVkLeftWin},
    {SDLK_RGUI, kVkRightWin},
    {SDLK_APPLICATION, kVkApps},
    {SDLK_MENU, kVkApps},
    {SDLK_SLEEP, kVkSleep},
    {SDLK_AC_BACK, kVkBrowserBack},
    {SDLK_AC_FORWARD, kVkBrowserForward},
    {SDLK_AC_REFRESH, kVkBrowserRefresh},
    {SDLK_AC_STOP, kVkBrowserStop},
    {SDLK_AC_SEARCH, kVkBrowserSearch},
    {SDLK_AC_BOOKMARKS, kVkBrowserFavorites},
    {SDLK_AC_HOME, kVkBrowserHome},
    {SDLK_WWW, kVkBrowserHome},
    {SDLK_MUTE, kVkVolumeMute},
    {SDLK_AUDIOMUTE, kVkVolumeMute},
    {SDLK_VOLUMEDOWN, kVkVolumeDown},
    {SDLK_VOLUMEUP, kVkVolumeUp},
    {SDLK_AUDIONEXT, kVkMediaNext},
    {SDLK_AUDIOPREV, kVkMediaPrevious},
    {SDLK_AUDIOSTOP, kVkMediaStop},
    {SDLK_AUDIOPLAY, kVkMediaPlay},
    {SDLK_MAIL, kVkLaunchMail},
    {SDLK_MEDIASELECT, kVkLaunchMedia},
    {SDLK_COMPUTER, kVkLaunchApp1},
    {SDLK_CALCULATOR, kVkLaunchApp2},
};

// The keys whose place on a US keyboard gives them a code: letters, digits, punctuation.
struct PlacePair {
    SDL_Scancode place;
    uint16_t vk;
};

// Two places share the backslash code: the US backslash key and the key that non-US keyboards have
// near Return. The extra key beside the left Shift has a code of its own.
constexpr PlacePair kPlaces[] = {
    {SDL_SCANCODE_MINUS, kVkMinus},
    {SDL_SCANCODE_EQUALS, kVkEquals},
    {SDL_SCANCODE_LEFTBRACKET, kVkLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, kVkRightBracket},
    {SDL_SCANCODE_BACKSLASH, kVkBackslash},
    {SDL_SCANCODE_NONUSHASH, kVkBackslash},
    {SDL_SCANCODE_SEMICOLON, kVkSemicolon},
    {SDL_SCANCODE_APOSTROPHE, kVkQuote},
    {SDL_SCANCODE_GRAVE, kVkBackquote},
    {SDL_SCANCODE_COMMA, kVkComma},
    {SDL_SCANCODE_PERIOD, kVkPeriod},
    {SDL_SCANCODE_SLASH, kVkSlash},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102},
};

uint16_t FromMeaning(SDL_Keycode key) {
    // SDL numbers letter keys by the lower-case character, virtual keys by the capital: SDLK_c is
    // 2 after SDLK_a and gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (key - SDLK_F1));
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a run of their own.
    if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<uint16_t>(kVkF13 + (key - SDLK_F13));
    // The keypad digits are not one run in SDL: 1 to 9 are, 0 comes after them.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<uint16_t>(kVkNumpad0 + 1 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return kVkNumpad0;
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == key) return pair.vk;
    return 0;
}

uint16_t FromPlace(SDL_Scancode place) {
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>('A' + (place - SDL_SCANCODE_A));
    // Scancodes run from 1 to 9 and then 0, unlike the characters, so 0 is handled apart.
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9)
        return static_cast<uint16_t>('1' + (place - SDL_SCANCODE_1));
    if (place == SDL_SCANCODE_0) return '0';
    // The scancode of F5 is not in this table; the keycode built from it below is SDLK_F5, which
    // FromMeaning turns into VK_F1 + 4.
    for (const PlacePair& pair : kPlaces)
        if (pair.place == place) return pair.vk;
    // A key that types nothing means the same in every layout.
    return FromMeaning(SDL_SCANCODE_TO_KEYCODE(place));
}

}  // namespace

// Meaning goes first, so the key that types z on a German keyboard gives 'Z' although it sits at
// the US place of Y. The ä key has no code by meaning, so its place gives that of the quote key,
// 0xDE.
uint16_t VirtualKeyFromSdl(int32_t sdlKey, int32_t sdlScancode) {
    if (uint16_t vk = FromMeaning(sdlKey)) return vk;
    // Checked before the cast, so that FromPlace gets only values within SDL's scancode range.
    if (sdlScancode > SDL_SCANCODE_UNKNOWN && sdlScancode < SDL_NUM_SCANCODES)
        if (uint16_t vk = FromPlace(static_cast<SDL_Scancode>(sdlScancode))) return vk;
    return kVkUnassigned;
}

uint16_t VirtualKeyFromSdlName(const char* name) {
    SDL_Keycode key = SDL_GetKeyFromName(name);
    // 0 is a name SDL does not know; kVkUnassigned is a key it knows that has no code by meaning
    // or place. The place is looked up in the current layout, so the code for a name such as "ä"
    // can depend on that layout.
    return key == SDLK_UNKNOWN ? 0 : VirtualKeyFromSdl(key, SDL_GetScancodeFromKey(key));
}

// Works on the virtual key, so Return and the keypad's Enter, which share VK_RETURN, both give
// 0x0D.
uint8_t ControlCharForKey(uint16_t vk) {
    switch (vk) {
        case VK_BACK: return 0x08;
        case VK_TAB: return 0x09;
        case VK_RETURN: return 0x0D;
        case VK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

}  // namespace platform
