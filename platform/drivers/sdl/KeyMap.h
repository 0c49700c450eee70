// SDL's key codes as the virtual-key codes of the windowing interface.
#pragma once

#include <cstdint>

namespace platform {

// 0 for a key that has no virtual-key code. sdlKey is an SDL_Keycode: the key's meaning in
// the current layout, so that 'A' is the key that types an a.
uint16_t VirtualKeyFromSdl(int32_t sdlKey);

// The same for a key named as SDL names it ("A", "F1", "Keypad 0", "Left Shift"), so that
// tables of keys can be written without SDL's headers; 0 for an unknown name.
uint16_t VirtualKeyFromSdlName(const char* name);

// The character that Windows makes of a key press beside the typed text: Back, Tab, Return
// and Escape give their control codes; 0 for any other key.
uint8_t ControlCharForKey(uint16_t vk);

}  // namespace platform
