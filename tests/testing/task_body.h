// Test code run as the entry of a task on the headless driver, and a window class that
// records what its windows receive. Header-only: each test folder links it as it needs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/Scenario.h"
#include "winapi.h"

namespace testbody {

inline std::function<void()>& Body() {
    static std::function<void()> body;
    return body;
}

inline int16_t BodyEntry(HINSTANCE, HINSTANCE, LPSTR, int16_t) {
    Body()();
    return 0;
}

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// A handler that answers a message itself returns a value; nullopt leaves it to the default.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Handler& Handle() {
    static Handler handler;
    return handler;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back({hwnd, message, wParam, lParam});
    if (Handle())
        if (std::optional<LRESULT> result = Handle()(hwnd, message, wParam, lParam)) return *result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr HINSTANCE kInstance = 0x7E00;  // the instance every task of ours gets

inline BOOL RegisterRecorder(const char* name = "Recorder", HBRUSH background = 0, HCURSOR cursor = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = kInstance;
    wc.hbrBackground = background;
    wc.hCursor = cursor;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

inline HWND Popup(int16_t x, int16_t y, int16_t w, int16_t h, DWORD exStyle = 0, const char* cls = "Recorder",
                  HWND owner = 0) {
    return CreateWindowEx(exStyle, cls, "", WS_POPUP | WS_VISIBLE, x, y, w, h, owner, 0, kInstance, nullptr);
}

inline HWND Child(HWND parent, int16_t x, int16_t y, int16_t w, int16_t h, WORD id = 1, DWORD style = WS_VISIBLE) {
    return CreateWindowEx(0, "Recorder", "", WS_CHILD | style, x, y, w, h, parent, id, kInstance, nullptr);
}

// The messages the log holds for one window, in order.
inline std::vector<UINT> MessagesOf(HWND hwnd) {
    std::vector<UINT> out;
    for (const Received& r : Log())
        if (r.hwnd == hwnd) out.push_back(r.message);
    return out;
}

// Dispatches every message that waits now, without waiting for more.
inline void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Runs body inside a task of the scenario (a module without resources). The body may use
// ASSERT_: a failed one ends the task early.
inline int RunBody(platform::testing::Scenario& scenario, std::function<void()> body, const std::string& tail = "") {
    Body() = std::move(body);
    Log().clear();
    Handle() = nullptr;
    return scenario.Run(BodyEntry, platform::ModuleImage{}, tail);
}

}  // namespace testbody
