// A host for spin-arrow controls: a plain popup window that records every WM_VSCROLL it
// receives with its virtual time, and a message loop that runs until the session ends.
#pragma once

#include <functional>
#include <vector>

#include "controls/SpinControl.h"
#include "framework/Frame.h"
#include "testing/task_body.h"

namespace spin_test {

using platform::testing::Button;
using platform::testing::Scenario;

struct Note {
    uint32_t ms;
    WORD code;
    WORD id;       // low word of lParam
    HWND control;  // high word of lParam
    bool operator==(const Note&) const = default;
};

inline std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
}

// What the host does besides recording a notification: a test's answer to it.
inline std::function<void(const Note&)>& OnNote() {
    static std::function<void(const Note&)> answer;
    return answer;
}

inline LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        Notes().push_back({GetTickCount(), wParam, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))});
        if (OnNote()) OnNote()(Notes().back());
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The host's class and the control's, as a program that uses the control registers them.
// The control makes its callback's instance with the module instance that the entry
// records at start; a test task has no entry of the saver's, so it records it here.
inline void RegisterClasses() {
    hMainInstance = testbody::kInstance;
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = testbody::kInstance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);  // navy: no colour of the control's
    wc.lpszClassName = "SpinHost";
    RegisterClass(&wc);
    RegisterSpinControl(testbody::kInstance);
    Notes().clear();
    OnNote() = nullptr;
}

inline HWND Host(int16_t x = 0, int16_t y = 0, int16_t w = 400, int16_t h = 300) {
    return CreateWindowEx(0, "SpinHost", "", WS_POPUP | WS_VISIBLE, x, y, w, h, 0, 0, testbody::kInstance, nullptr);
}

inline HWND Arrow(HWND parent, int16_t x, int16_t y, int16_t w, int16_t h, WORD id, DWORD style = 0) {
    return CreateWindowEx(0, "cpArrow", "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, id, testbody::kInstance,
                          nullptr);
}

constexpr uint32_t kFace = 0xC0C0C0, kFaceInverted = 0x3F3F3F;  // COLOR_BTNFACE on the screen

// Dispatches messages until the session ends (the scenario's EndAt).
inline void Loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace spin_test
