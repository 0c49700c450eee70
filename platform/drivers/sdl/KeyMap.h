// SDL's key codes as the virtual-key codes of the windowing interface.
#pragma once

#include <cstdint>

namespace platform {

// The code of a key that has none of its own: keyboard tables give such keys 0xFF.
constexpr uint16_t kVkUnassigned = 0xFF;

// The virtual-key code of a key press; never 0, so that no key goes unseen. sdlKey is an
// SDL_Keycode, the key's meaning in the current layout, so that 'A' is the key that types
// an a; a key whose meaning has no code (a letter of another alphabet, ä on a German
// keyboard) takes the code of the key at its place on a US keyboard (sdlScancode, an
// SDL_Scancode); anything else is kVkUnassigned.
uint16_t VirtualKeyFromSdl(int32_t sdlKey, int32_t sdlScancode);

// The same for a key named as SDL names it ("A", "F1", "Keypad 0", "Left Shift", "ä"), so
// that tables of keys can be written without SDL's headers; 0 for an unknown name.
uint16_t VirtualKeyFromSdlName(const char* name);

// The character that Windows makes of a key press beside the typed text: Back, Tab, Return
// and Escape give their control codes; 0 for any other key.
uint8_t ControlCharForKey(uint16_t vk);

}  // namespace platform
