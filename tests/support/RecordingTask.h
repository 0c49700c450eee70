// Test code run as the entry of a task on the headless driver, and the one message log of
// the tests: window and dialog procedures that record what their windows receive, with
// the virtual time, and let a test answer any message. Header-only: each test folder
// links it as it needs.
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
    uint32_t ms = 0;   // virtual time when it came
    std::string text;  // of WM_COMMAND: the text of the control it names, as it was then
};

inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

inline std::string TextOf(HWND hwnd) {
    std::vector<char> buffer(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1);
    GetWindowText(hwnd, buffer.data(), static_cast<int16_t>(buffer.size()));
    return buffer.data();
}

// Adds a message to the log; for the procedures of a test's own.
inline void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string text;
    if (message == WM_COMMAND) text = TextOf(LOWORD(static_cast<DWORD>(lParam)));
    Log().push_back({hwnd, message, wParam, lParam, GetTickCount(), std::move(text)});
}

// A test's answer to a message, given after it is recorded; nullopt leaves it to the
// procedure's default.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Handler& Handle() {
    static Handler handler;
    return handler;
}

inline std::optional<LRESULT> Answer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record(hwnd, message, wParam, lParam);
    if (Handle()) return Handle()(hwnd, message, wParam, lParam);
    return std::nullopt;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::optional<LRESULT> result = Answer(hwnd, message, wParam, lParam)) return *result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// By default a pressed button ends the dialog with its id.
inline BOOL RecordingDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::optional<LRESULT> result = Answer(hwnd, message, wParam, lParam)) return static_cast<BOOL>(*result);
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) {
        EndDialog(hwnd, static_cast<int16_t>(wParam));
        return TRUE;
    }
    return FALSE;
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

// What the log holds of one message, in order.
inline std::vector<Received> Logged(UINT message) {
    std::vector<Received> out;
    for (const Received& r : Log())
        if (r.message == message) out.push_back(r);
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

// Dispatches until the session ends.
inline void Loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Runs body inside a task of the scenario with an empty log and no answers. The body may
// use ASSERT_: a failed one ends the task early.
inline int RunBody(platform::testing::Scenario& scenario, std::function<void()> body, const std::string& tail = "") {
    Body() = std::move(body);
    Log().clear();
    Handle() = nullptr;
    return scenario.Run(BodyEntry, platform::ModuleImage{}, tail);
}

}  // namespace testbody
