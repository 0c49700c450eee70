// What a window does with a message its procedure leaves to the default.
#include <algorithm>
#include <cstring>

#include "user/Activation.h"
#include "user/Cursor.h"
#include "user/FramePainter.h"
#include "user/MenuTracker.h"
#include "user/SystemKeys.h"
#include "user/SystemMenu.h"
#include "user/WindowManager.h"
#include "winapi.h"

using namespace platform;

namespace {

LRESULT EraseBackground(HWND hwnd, HDC dc) {
    Window* w = WindowManager::Get().Find(hwnd);
    // Returning 0 tells the sender that the background was not erased.
    if (!w || !w->cls.background) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, w->cls.background);
    return 1;
}

LRESULT Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    // The empty BeginPaint and EndPaint pair marks the update area as painted; without it WM_PAINT
    // would keep coming back.
    if (BeginPaint(hwnd, &paint)) EndPaint(hwnd, &paint);
    return 0;
}

LRESULT SetClassCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return FALSE;
    // A child's parent has the first say over the cursor.
    if (w->IsChild() && w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // Looked up again because the parent's handler may have destroyed this window during
    // SendMessage, leaving the earlier pointer dangling.
    w = WindowManager::Get().Find(hwnd);
    // The class cursor is set only for hit-test code 1 in the low word of lParam. Other codes
    // leave the shape alone and answer FALSE, so a child that asked its parent goes on to its own
    // class cursor.
    if (!w || !w->cls.cursor || LOWORD(static_cast<DWORD>(lParam)) != 1) return FALSE;
    SetCursor(w->cls.cursor);
    return TRUE;
}

LRESULT SetText(HWND hwnd, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return FALSE;
    const char* text = static_cast<const char*>(PtrFromLParam(lParam));
    w->text = text ? text : "";
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is compared;
    // a plain nonzero test would also repaint windows that have just a border.
    if ((w->style & WS_CAPTION) == WS_CAPTION) FramePainter::Paint(hwnd);
    return TRUE;
}

LRESULT SystemCommand(HWND hwnd, WPARAM command) {
    // The low four bits of a system command can carry extra information and are masked off before
    // comparing: 0xF063 is still SC_CLOSE, 0xF060.
    switch (command & 0xFFF0) {
        case SC_CLOSE:
            // A greyed Close in the system menu does nothing.
            if (SystemMenu::Get().CloseEnabled(hwnd)) PostMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_KEYMENU: MenuTracker::Track(hwnd, true); return 0;
        case SC_MOUSEMENU: MenuTracker::Track(hwnd, false); return 0;
        // SC_SCREENSAVE asks for a screen saver: there is no other one to start. The task's
        // windows are all there is, so there is no other window or task list to switch to.
        default: return 0;
    }
}

LRESULT NonClientButton(HWND hwnd, LPARAM lParam) {
    // The casts keep the sign, since screen coordinates can be negative when a window hangs off
    // the left or top edge: a low word of 0xFFFB is -5, not 65531.
    POINT at{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
             static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    RECT box = FramePainter::SystemBoxOnScreen(hwnd);
    // Sent to the window rather than tracked here, so its own procedure sees WM_SYSCOMMAND first;
    // if left to the default, it returns to SystemCommand and opens the menu.
    if (PtInRect(&box, at)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
    return 0;
}

LRESULT NonClientActivate(HWND hwnd, WPARAM active) {
    if (Window* w = WindowManager::Get().Find(hwnd)) {
        w->frameActive = active != 0;
        FramePainter::Paint(hwnd);
    }
    // TRUE lets the change of activation go ahead, even when the window is not found.
    return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM size, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    char* buffer = static_cast<char*>(PtrFromLParam(lParam));
    // A size of 0 must be refused before size - 1 is taken, which would wrap to a huge limit and
    // let the copy overrun the buffer.
    if (!w || !buffer || size == 0) return 0;
    // size includes the terminator: with size 5, "Settings" is copied as "Sett" plus the null, and
    // 4 is returned.
    size_t n = std::min(w->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // A handle that a window of an earlier task had starts with the default menu.
            SystemMenu::Get().WindowGone(hwnd);
            // TRUE lets creation continue; FALSE would make it fail.
            return TRUE;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_ERASEBKGND: return EraseBackground(hwnd, wParam);
        case WM_PAINT: return Paint(hwnd);
        case WM_SETCURSOR: return SetClassCursor(hwnd, wParam, lParam);
        case WM_NCACTIVATE: return NonClientActivate(hwnd, wParam);
        case WM_NCPAINT: FramePainter::Paint(hwnd); return 0;
        case WM_NCLBUTTONDOWN: return NonClientButton(hwnd, lParam);
        case WM_NCDESTROY: SystemMenu::Get().WindowGone(hwnd); return 0;
        case WM_SYSCOMMAND: return SystemCommand(hwnd, wParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR: {
            // The key handler takes a MSG, so one is rebuilt from the arguments with no time or
            // position. Its answer is dropped, as the result is 0 either way.
            MSG msg{hwnd, message, wParam, lParam, 0, {}};
            SystemKeys::Handle(msg);
            return 0;
        }
        case WM_ACTIVATE: {
            Window* w = WindowManager::Get().Find(hwnd);
            // A top-level window takes the focus itself when activated. Dialogs that have a record
            // do not get here, because DefDlgProc restores the focus to a control.
            if (wParam != WA_INACTIVE && w && !w->IsChild()) SetFocus(hwnd);
            return 0;
        }
        case WM_SETTEXT: return SetText(hwnd, lParam);
        case WM_GETTEXT: return GetText(hwnd, wParam, lParam);
        case WM_GETTEXTLENGTH: {
            Window* w = WindowManager::Get().Find(hwnd);
            // The terminator is not counted, so a caller sizing a buffer adds one, as
            // GetDlgItemInt does.
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        default: return 0;
    }
}
