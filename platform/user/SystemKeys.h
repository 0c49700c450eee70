// The keys that the system itself answers with a system command to the active window:
// Alt+F4 closes, Alt+Space opens the system menu, Alt+Esc and Alt+Shift+Esc switch windows,
// Ctrl+Esc asks for the task list.
#pragma once

#include "winapi.h"

namespace platform {

class SystemKeys {
public:
    // The SC_ command a key message stands for, or 0.
    static UINT CommandOf(const MSG& msg);
    // Sends the command to the active top-level window (else the message's own top-level
    // window). A greyed Close makes Alt+F4 do nothing. False when msg is no system key.
    static bool Handle(const MSG& msg);
};

}  // namespace platform
