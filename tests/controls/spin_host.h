// A host for spin-arrow controls: a plain popup window whose messages are recorded, the
// WM_VSCROLL notifications among them read with their virtual time.
#pragma once

#include <vector>

#include "controls/SpinControl.h"
#include "framework/Frame.h"
#include "support/RecordingTask.h"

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

// The WM_VSCROLL notifications received, in order.
inline std::vector<Note> Notes() {
    std::vector<Note> out;
    for (const testbody::Received& r : testbody::Logged(WM_VSCROLL))
        out.push_back({r.ms, r.wParam, LOWORD(static_cast<DWORD>(r.lParam)), HIWORD(static_cast<DWORD>(r.lParam))});
    return out;
}

// The host's class and the control's, as a program that uses the control registers them.
// The control makes its callback's instance with the module instance that the entry
// records at start; a test task has no entry of the saver's, so it records it here.
inline void RegisterClasses() {
    hMainInstance = testbody::kInstance;
    testbody::RegisterRecorder("SpinHost",
                               static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));  // navy: no colour of the control's
    RegisterSpinControl(testbody::kInstance);
}

inline HWND Host(int16_t x = 0, int16_t y = 0, int16_t w = 400, int16_t h = 300) {
    return CreateWindowEx(0, "SpinHost", "", WS_POPUP | WS_VISIBLE, x, y, w, h, 0, 0, testbody::kInstance, nullptr);
}

inline HWND Arrow(HWND parent, int16_t x, int16_t y, int16_t w, int16_t h, WORD id, DWORD style = 0) {
    return CreateWindowEx(0, "cpArrow", "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, id, testbody::kInstance,
                          nullptr);
}

constexpr uint32_t kFace = 0xC0C0C0, kFaceInverted = 0x3F3F3F;  // COLOR_BTNFACE on the screen

using testbody::Loop;  // until the session ends (the scenario's EndAt)

}  // namespace spin_test
