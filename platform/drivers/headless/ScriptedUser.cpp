/*
 * Turns gestures such as a click or typed text into single input events and passes them through
 * Event, which stamps, labels and schedules them on the driver. The mouse position and the Shift
 * state change when a method is called, not when the driver plays the event, so gestures that
 * depend on them must be scripted in the order of their times.
 */
#include "drivers/headless/ScriptedUser.h"

#include <algorithm>
#include <cstdio>

#include "drivers/headless/HeadlessDriver.h"
#include "winconst.h"

namespace platform {
namespace {

constexpr int kNoChar = -1;

// The character a key types, or kNoChar.
int CharOfKey(uint16_t vk, bool shift) {
    switch (vk) {
        case VK_RETURN: return 0x0D;
        case VK_ESCAPE: return 0x1B;
        case VK_TAB: return 0x09;
        case VK_BACK: return 0x08;
        case VK_SPACE: return ' ';
        default: break;
    }
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    // Shifted digits and punctuation give no character here; Type finds their keys with KeyFor and
    // passes the character itself.
    if (vk >= '0' && vk <= '9' && !shift) return vk;
    return kNoChar;
}

struct KeyOfChar {
    uint16_t vk = 0;
    bool shift = false;
};

// The key of a US keyboard that types c; vk 0 when no key does.
KeyOfChar KeyFor(unsigned char c) {
    if (c >= 'a' && c <= 'z') return {static_cast<uint16_t>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return {c, true};
    if (c >= '0' && c <= '9') return {c, false};
    switch (c) {
        case ' ': return {VK_SPACE, false};
        case '\r':
        case '\n': return {VK_RETURN, false};
        case '\t': return {VK_TAB, false};
        case '\b': return {VK_BACK, false};
        case 0x1B: return {VK_ESCAPE, false};
        default: break;
    }
    // The three tables share one index and the loop stops at the end of the first, so they must
    // stay equally long. '?' is at 5 in the second, which gives 0xBF with Shift.
    static const char* unshifted = ";=,-./`[\\]'";
    static const char* shifted = ":+<_>?~{|}\"";
    static const uint16_t oem[] = {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
    for (int i = 0; unshifted[i]; ++i) {
        if (c == static_cast<unsigned char>(unshifted[i])) return {oem[i], false};
        if (c == static_cast<unsigned char>(shifted[i])) return {oem[i], true};
    }
    // The index is the digit: '%' stands at 5, so it is Shift with the 5 key.
    static const char* digitsShifted = ")!@#$%^&*(";
    for (int i = 0; digitsShifted[i]; ++i)
        if (c == static_cast<unsigned char>(digitsShifted[i])) return {static_cast<uint16_t>('0' + i), true};
    return {};
}

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

const char* const kButtonNames[] = {"left", "right", "middle"};

// The event's label in the list of what never ran.
std::string Describe(const InputEvent& e) {
    // The range is checked before indexing; a button number outside the table is shown as "?".
    std::string button = e.button >= 0 && e.button < 3 ? kButtonNames[e.button] : "?";
    switch (e.kind) {
        case InputEvent::MouseMove: return "move to (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
        case InputEvent::ButtonDown: return button + " button down";
        case InputEvent::ButtonUp: return button + " button up";
        case InputEvent::KeyDown: return "key down " + Hex(e.vk);
        case InputEvent::KeyUp: return "key up " + Hex(e.vk);
        case InputEvent::Char: return "character " + Hex(e.ch);
        case InputEvent::CloseRequest: return "close request";
        case InputEvent::FocusLost: return "focus lost";
        case InputEvent::FocusGained: return "focus gained";
        default: return "input";
    }
}

}  // namespace

ScriptedUser::ScriptedUser(HeadlessDriver& driver, int x, int y) : driver_(driver), x_(x), y_(y) {}

void ScriptedUser::Event(uint32_t ms, InputEvent event, bool trailing) {
    event.timeMs = ms;
    // A click at 100 leaves lastMs_ at 100, though its release is scripted for 101.
    if (!trailing) lastMs_ = std::max(lastMs_, ms);
    driver_.Script(event, Describe(event), trailing);
}

void ScriptedUser::Display(uint32_t ms, InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    Event(ms, e);
}

void ScriptedUser::MoveTo(uint32_t ms, int x, int y) {
    x_ = x;
    y_ = y;
    InputEvent e;
    e.kind = InputEvent::MouseMove;
    e.x = x;
    e.y = y;
    Event(ms, e);
}

void ScriptedUser::Button(uint32_t ms, InputEvent::Kind kind, int button, bool trailing) {
    InputEvent e;
    e.kind = kind;
    e.button = button;
    // The position of the last MoveTo called, even if that move has a later ms.
    e.x = x_;
    e.y = y_;
    Event(ms, e, trailing);
}

void ScriptedUser::ButtonDown(uint32_t ms, int button) { Button(ms, InputEvent::ButtonDown, button, false); }

void ScriptedUser::ButtonUp(uint32_t ms, int button) { Button(ms, InputEvent::ButtonUp, button, false); }

void ScriptedUser::Click(uint32_t ms, int button) {
    ButtonDown(ms, button);
    Button(ms + 1, InputEvent::ButtonUp, button, true);
}

// Key down and character share one time. The driver keeps the order of equal times, so the key
// must be scripted first.
void ScriptedUser::Press(uint32_t ms, uint16_t vk, bool repeat, int ch) {
    InputEvent e;
    e.kind = InputEvent::KeyDown;
    e.vk = vk;
    e.repeat = repeat;
    Event(ms, e);
    if (ch != kNoChar) {
        InputEvent c;
        c.kind = InputEvent::Char;
        c.ch = static_cast<uint8_t>(ch);
        Event(ms, c, true);
    }
}

void ScriptedUser::KeyDown(uint32_t ms, uint16_t vk, bool repeat) {
    // Remembered until the release is scripted: the A key pressed in between types 'A' instead of
    // 'a'.
    if (vk == VK_SHIFT) shift_ = true;
    Press(ms, vk, repeat, CharOfKey(vk, shift_));
}

void ScriptedUser::KeyUp(uint32_t ms, uint16_t vk) { KeyRelease(ms, vk, false); }

void ScriptedUser::KeyRelease(uint32_t ms, uint16_t vk, bool trailing) {
    if (vk == VK_SHIFT) shift_ = false;
    InputEvent e;
    e.kind = InputEvent::KeyUp;
    e.vk = vk;
    Event(ms, e, trailing);
}

void ScriptedUser::Key(uint32_t ms, uint16_t vk) {
    KeyDown(ms, vk);
    KeyRelease(ms + 1, vk, true);
}

void ScriptedUser::KeyWith(uint32_t ms, uint16_t modifier, uint16_t vk) {
    KeyDown(ms, modifier);
    Key(ms + 1, vk);
    // One ms after the key's own release at ms + 2. Both releases trail, so a call with ms 100
    // brings lastMs_ to 101, not 103.
    KeyRelease(ms + 3, modifier, true);
}

void ScriptedUser::Type(uint32_t ms, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Two ms leave room for the release before the next press: "Ab" at 100 presses Shift and A
        // at 100, releases both at 101 and presses B at 102.
        uint32_t at = ms + static_cast<uint32_t>(2 * i);
        unsigned char c = static_cast<unsigned char>(text[i]);
        KeyOfChar key = KeyFor(c);
        if (key.vk == 0) {
            // No key types it: the character comes alone, as an input method gives it.
            InputEvent e;
            e.kind = InputEvent::Char;
            e.ch = c;
            Event(at, e);
            continue;
        }
        // Shift that an earlier KeyDown holds is neither pressed nor released here, so it is still
        // down after the text.
        bool shiftFromUs = key.shift && !shift_;
        if (shiftFromUs) KeyDown(at, VK_SHIFT);
        Press(at, key.vk, false, c);
        KeyRelease(at + 1, key.vk, true);
        // Scripted after the key's release, so that within the same ms the key goes up first. It
        // also clears shift_ for the next character.
        if (shiftFromUs) KeyRelease(at + 1, VK_SHIFT, true);
    }
}

}  // namespace platform
