// A grey parent window for the system controls in a scenario; the WM_COMMAND notifications
// it receives are read from the recorded messages.
#pragma once

#include <string>
#include <vector>

#include "support/RecordingTask.h"
#include "user/SystemControls.h"

namespace controlhost {

using testbody::Loop;
using testbody::TextOf;

struct Notification {
    WPARAM id;
    HWND control;
    WORD code;
    std::string text;  // the control's text when the parent heard of it
};

inline HWND& Host() {
    static HWND host = 0;
    return host;
}

// The notifications the host has received, in order.
inline std::vector<Notification> Notifications() {
    std::vector<Notification> out;
    for (const testbody::Received& r : testbody::Logged(WM_COMMAND))
        if (r.hwnd == Host())
            out.push_back(
                {r.wParam, LOWORD(static_cast<DWORD>(r.lParam)), HIWORD(static_cast<DWORD>(r.lParam)), r.text});
    return out;
}

// The host at (0, 0), 400 x 200, grey, active; the control classes registered.
inline HWND MakeHost() {
    platform::RegisterSystemControls();
    testbody::RegisterRecorder("ControlHost", static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    Host() =
        CreateWindowEx(0, "ControlHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, 0, 0, testbody::kInstance, nullptr);
    return Host();
}

inline HWND MakeControl(HWND host, const char* cls, const char* text, DWORD style, int16_t x, int16_t y, int16_t w,
                        int16_t h, WORD id) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, host, id, testbody::kInstance,
                          nullptr);
}

inline int CountOf(WORD code) {
    int n = 0;
    for (const Notification& notification : Notifications()) n += notification.code == code;
    return n;
}

}  // namespace controlhost
