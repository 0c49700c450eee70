// A grey parent window for the system controls in a scenario, with a log of the
// WM_COMMAND notifications it receives and a plain message loop.
#pragma once

#include <string>
#include <vector>

#include "testing/task_body.h"
#include "user/SystemControls.h"

namespace controlhost {

struct Notification {
    WPARAM id;
    HWND control;
    WORD code;
    std::string text;  // the control's text when the parent heard of it
};

inline std::vector<Notification>& Notifications() {
    static std::vector<Notification> log;
    return log;
}

std::string TextOf(HWND hwnd);

inline LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        Notifications().push_back({wParam, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)),
                                   TextOf(LOWORD(static_cast<DWORD>(lParam)))});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The host at (0, 0), 400 x 200, grey, active; the control classes registered.
inline HWND MakeHost() {
    platform::RegisterSystemControls();
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = testbody::kInstance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ControlHost";
    RegisterClass(&wc);
    Notifications().clear();
    return CreateWindowEx(0, "ControlHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, 0, 0, testbody::kInstance,
                          nullptr);
}

inline HWND MakeControl(HWND host, const char* cls, const char* text, DWORD style, int16_t x, int16_t y, int16_t w,
                        int16_t h, WORD id) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, host, id, testbody::kInstance,
                          nullptr);
}

// Dispatches until the session ends.
inline void Loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

inline std::string TextOf(HWND hwnd) {
    std::vector<char> buffer(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1);
    GetWindowText(hwnd, buffer.data(), static_cast<int16_t>(buffer.size()));
    return buffer.data();
}

inline int CountOf(WORD code) {
    int n = 0;
    for (const Notification& n2 : Notifications()) n += n2.code == code;
    return n;
}

}  // namespace controlhost
