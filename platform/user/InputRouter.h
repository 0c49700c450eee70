// Turns the driver's input events into messages for windows: the mouse to the capture
// window or to the window under the cursor, keys and the window manager's close request to
// the focus window; the display's changes of the keyboard focus into changes of activation.
#pragma once

#include <cstdint>
#include <deque>

#include "drivers/Driver.h"
#include "winapi.h"

namespace platform {

struct InputMessage {
    MSG msg{};
    bool types = false;  // a key-down that typed a character
    uint8_t ch = 0;
};

class InputRouter {
public:
    // Appends the messages for one event (none, when no window takes it). typed: the
    // character event that came right after a key-down, or nullptr.
    static void Route(const InputEvent& event, const InputEvent* typed, std::deque<InputMessage>& out);

private:
    static void RouteMouse(const InputEvent& event, std::deque<InputMessage>& out);
    static void RouteKey(const InputEvent& event, const InputEvent* typed, std::deque<InputMessage>& out);
    static void RouteCloseRequest(const InputEvent& event, std::deque<InputMessage>& out);
    static HWND KeyTarget();
    static void RefuseCharacter();
};

}  // namespace platform
