// Which keys and mouse buttons are down, as the messages read so far tell it.
#pragma once

#include <cstdint>

namespace platform {

class KeyState {
public:
    static KeyState& Get();

    void Press(uint16_t vk);
    void Release(uint16_t vk);
    bool Down(uint16_t vk) const { return vk < 256 && down_[vk]; }
    // GetKeyState's answer: the high bit while down, the low bit toggled at each press.
    int16_t State(uint16_t vk) const;
    // MK_ flags of the buttons and of Shift and Ctrl, for mouse messages.
    uint16_t MouseFlags() const;

private:
    bool down_[256] = {};
    bool toggled_[256] = {};
};

}  // namespace platform
