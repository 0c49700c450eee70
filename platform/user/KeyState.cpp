/*
 * Holds a down flag and a toggle for each virtual key below 256, which GetKeyState and the MK_
 * flags read back.
 */
#include "user/KeyState.h"

#include "kernel/Current.h"
#include "winapi.h"

namespace platform {

KeyState& KeyState::Get() { return Current<KeyState>::Get(); }

void KeyState::Press(uint16_t vk) {
    if (vk >= 256) return;
    // Only the change from up to down flips the toggle, so auto-repeat leaves it alone: press,
    // repeat, release, press goes 1, 1, 1, 0.
    if (!down_[vk]) toggled_[vk] = !toggled_[vk];
    down_[vk] = true;
}

void KeyState::Release(uint16_t vk) {
    if (vk < 256) down_[vk] = false;
}

int16_t KeyState::State(uint16_t vk) const {
    if (vk >= 256) return 0;
    return static_cast<int16_t>((down_[vk] ? 0x8000 : 0) | (toggled_[vk] ? 1 : 0));
}

uint16_t KeyState::MouseFlags() const {
    uint16_t flags = 0;
    if (down_[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (down_[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (down_[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (down_[VK_SHIFT]) flags |= MK_SHIFT;
    if (down_[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

}  // namespace platform

int16_t GetKeyState(int16_t virtualKey) { return platform::KeyState::Get().State(static_cast<uint16_t>(virtualKey)); }
