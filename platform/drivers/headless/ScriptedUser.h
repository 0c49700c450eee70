// The headless driver's scripted user: moves and clicks the mouse, presses keys and types
// text at virtual times, as the input events that a keyboard and a mouse would give. Each
// event is labelled for the driver's list of what never ran ("key down 0x41"). A press made
// by Key, KeyWith, Click or Type has run once its key or button went down: its release and
// character trail it, and the end of the task may cut them off.
#pragma once

#include <cstdint>
#include <string>

#include "drivers/Driver.h"

namespace platform {

class HeadlessDriver;

class ScriptedUser {
public:
    // Scripts on driver, which outlives it; the mouse starts at x, y.
    ScriptedUser(HeadlessDriver& driver, int x, int y);

    // ms is virtual time since the task started.
    void MoveTo(uint32_t ms, int x, int y);
    // button: 0 left, 1 right, 2 middle; pressed where the mouse was last moved to.
    void ButtonDown(uint32_t ms, int button);
    void ButtonUp(uint32_t ms, int button);
    void Click(uint32_t ms, int button);  // down at ms, up at ms + 1
    void KeyDown(uint32_t ms, uint16_t vk, bool repeat = false);
    void KeyUp(uint32_t ms, uint16_t vk);
    // Down at ms (with the character it types, if any), up at ms + 1.
    void Key(uint32_t ms, uint16_t vk);
    // A key with a modifier held (Alt+F4): the modifier down at ms, the key at ms + 1, the
    // modifier up at ms + 3.
    void KeyWith(uint32_t ms, uint16_t modifier, uint16_t vk);
    // Each character as a key press with its character (Shift held for capitals), 2 ms apart.
    void Type(uint32_t ms, const std::string& text);

    // What the window manager or another program does to the task's window: CloseRequest,
    // FocusLost, FocusGained.
    void Display(uint32_t ms, InputEvent::Kind kind);

    // The latest time of an event that must run (no trailing one); 0 before any.
    uint32_t LastMs() const { return lastMs_; }

private:
    void Event(uint32_t ms, InputEvent event, bool trailing = false);
    void Press(uint32_t ms, uint16_t vk, bool repeat, int ch);
    void Button(uint32_t ms, InputEvent::Kind kind, int button, bool trailing);
    void KeyRelease(uint32_t ms, uint16_t vk, bool trailing);

    HeadlessDriver& driver_;
    int x_, y_;
    bool shift_ = false;  // Shift is held down
    uint32_t lastMs_ = 0;
};

}  // namespace platform
