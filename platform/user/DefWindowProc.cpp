// What a window does with a message its procedure leaves to the default.
#include <algorithm>
#include <cstring>

#include "user/Activation.h"
#include "user/Cursor.h"
#include "user/WindowManager.h"
#include "winapi.h"

using namespace platform;

namespace {

LRESULT EraseBackground(HWND hwnd, HDC dc) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w || !w->cls.background) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, w->cls.background);
    return 1;
}

LRESULT Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    if (BeginPaint(hwnd, &paint)) EndPaint(hwnd, &paint);
    return 0;
}

LRESULT SetClassCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return FALSE;
    // A child's parent has the first say over the cursor.
    if (w->IsChild() && w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    w = WindowManager::Get().Find(hwnd);
    if (!w || !w->cls.cursor || LOWORD(static_cast<DWORD>(lParam)) != 1) return FALSE;
    SetCursor(w->cls.cursor);
    return TRUE;
}

LRESULT SetText(HWND hwnd, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return FALSE;
    const char* text = static_cast<const char*>(PtrFromLParam(lParam));
    w->text = text ? text : "";
    return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM size, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    char* buffer = static_cast<char*>(PtrFromLParam(lParam));
    if (!w || !buffer || size == 0) return 0;
    size_t n = std::min(w->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: return TRUE;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_ERASEBKGND: return EraseBackground(hwnd, wParam);
        case WM_PAINT: return Paint(hwnd);
        case WM_SETCURSOR: return SetClassCursor(hwnd, wParam, lParam);
        case WM_NCACTIVATE: return TRUE;
        case WM_SYSCOMMAND:
            // SC_SCREENSAVE asks for a screen saver: there is no other one to start.
            if ((wParam & 0xFFF0) == SC_CLOSE) PostMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_ACTIVATE: {
            Window* w = WindowManager::Get().Find(hwnd);
            if (wParam != WA_INACTIVE && w && !w->IsChild()) SetFocus(hwnd);
            return 0;
        }
        case WM_SETTEXT: return SetText(hwnd, lParam);
        case WM_GETTEXT: return GetText(hwnd, wParam, lParam);
        case WM_GETTEXTLENGTH: {
            Window* w = WindowManager::Get().Find(hwnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        default: return 0;
    }
}
