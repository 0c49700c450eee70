#include "drivers/sdl/KeyMap.h"

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include "winconst.h"

namespace platform {

namespace {

// Codes that the interface header does not name: the numeric keypad, the lock keys and the
// punctuation keys of a US keyboard, numbered as on the classic PC.
constexpr uint16_t kVkClear = 0x0C, kVkSnapshot = 0x2C, kVkNumpad0 = 0x60, kVkMultiply = 0x6A,
                   kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkDivide = 0x6F,
                   kVkNumLock = 0x90, kVkScroll = 0x91;
constexpr uint16_t kVkSemicolon = 0xBA, kVkEquals = 0xBB, kVkComma = 0xBC, kVkMinus = 0xBD,
                   kVkPeriod = 0xBE, kVkSlash = 0xBF, kVkBackquote = 0xC0, kVkLeftBracket = 0xDB,
                   kVkBackslash = 0xDC, kVkRightBracket = 0xDD, kVkQuote = 0xDE;

struct KeyPair {
    SDL_Keycode sdl;
    uint16_t vk;
};

constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU}, {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END}, {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE}, {SDLK_CLEAR, kVkClear},
    {SDLK_PRINTSCREEN, kVkSnapshot}, {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_SCROLLLOCK, kVkScroll}, {SDLK_KP_MULTIPLY, kVkMultiply}, {SDLK_KP_PLUS, kVkAdd},
    {SDLK_KP_MINUS, kVkSubtract}, {SDLK_KP_PERIOD, kVkDecimal}, {SDLK_KP_DIVIDE, kVkDivide},
    {SDLK_SEMICOLON, kVkSemicolon}, {SDLK_EQUALS, kVkEquals}, {SDLK_COMMA, kVkComma},
    {SDLK_MINUS, kVkMinus}, {SDLK_PERIOD, kVkPeriod}, {SDLK_SLASH, kVkSlash},
    {SDLK_BACKQUOTE, kVkBackquote}, {SDLK_LEFTBRACKET, kVkLeftBracket},
    {SDLK_BACKSLASH, kVkBackslash}, {SDLK_RIGHTBRACKET, kVkRightBracket},
    {SDLK_QUOTE, kVkQuote},
};

}  // namespace

uint16_t VirtualKeyFromSdl(int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<uint16_t>('A' + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<uint16_t>('0' + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (sdlKey - SDLK_F1));
    // The keypad digits are not one run in SDL: 1 to 9 are, 0 comes after them.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return static_cast<uint16_t>(kVkNumpad0 + 1 + (sdlKey - SDLK_KP_1));
    if (sdlKey == SDLK_KP_0) return kVkNumpad0;
    for (const KeyPair& key : kKeys)
        if (key.sdl == sdlKey) return key.vk;
    return 0;
}

uint16_t VirtualKeyFromSdlName(const char* name) {
    SDL_Keycode key = SDL_GetKeyFromName(name);
    return key == SDLK_UNKNOWN ? 0 : VirtualKeyFromSdl(key);
}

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
