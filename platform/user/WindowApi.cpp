// Questions and small changes about windows: words and longs, rectangles, texts, state.
#include <algorithm>
#include <cstring>

#include "kernel/FarPointers.h"
#include "user/Activation.h"
#include "user/UpdateArea.h"
#include "user/WindowManager.h"

using namespace platform;

namespace {

Window* Live(HWND hwnd) { return WindowManager::Get().Find(hwnd); }

// Puts the bytes together lowest first: 0x34, 0x12 read as a word give 0x1234. A value that would
// reach past the end of the extra bytes is refused whole, and value is then left as it was.
bool ReadExtra(const Window& w, int16_t index, size_t size, uint32_t& value) {
    if (index < 0 || static_cast<size_t>(index) + size > w.extra.size()) return false;
    value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(w.extra[index + i]) << (8 * i);
    return true;
}

void CopyText(const std::string& text, LPSTR buffer, int16_t size, int16_t& copied) {
    copied = 0;
    if (!buffer || size <= 0) return;
    // One place is kept for the terminating zero: "Button" into a buffer of 5 gives "Butt" and a
    // count of 4.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    copied = static_cast<int16_t>(n);
}

}  // namespace

BOOL IsWindow(HWND hwnd) { return Live(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) { return WindowManager::Get().IsShowing(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd) { return WindowManager::Get().IsEnabled(hwnd) ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Live(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // The window is already in the state asked for, so no WM_ENABLE is sent. The result is, here
    // as below, whether it was disabled before the call.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    WindowManager::Get().GeometryChanged();
    if (!enable) Activation::Get().Leaving(hwnd);
    // The window procedure may destroy the window while it handles this message, so w must not be
    // used afterwards; the result comes from the saved flag.
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = Live(hwnd);
    if (!w) return 0;
    // The result depends on WS_CHILD: a pop-up or overlapped window reports its owner, which may
    // be 0.
    return w->IsChild() ? w->parent : w->owner;
}

HWND GetDesktopWindow(void) { return WindowManager::Get().Desktop(); }

// The named indexes are negative and read fields of the window; indexes from 0 up are byte offsets
// into the class's extra bytes. Failure gives 0, which a stored word can also be.
WORD GetWindowWord(HWND hwnd, int16_t index) {
    Window* w = Live(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWW_HINSTANCE: return w->instance;
        case GWW_ID: return w->IsChild() ? w->id : 0;
        case GWW_HWNDPARENT: return w->IsChild() ? w->parent : w->owner;
        default: break;
    }
    uint32_t value = 0;
    return ReadExtra(*w, index, 2, value) ? static_cast<WORD>(value) : 0;
}

LONG GetWindowLong(HWND hwnd, int16_t index) {
    Window* w = Live(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE: return static_cast<LONG>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
        case GWL_WNDPROC: return 0;  // a procedure's address does not fit 32 bits here
        default: break;
    }
    uint32_t value = 0;
    return ReadExtra(*w, index, 4, value) ? static_cast<LONG>(value) : 0;
}

LONG SetWindowLong(HWND hwnd, int16_t index, LONG value) {
    Window* w = Live(hwnd);
    if (!w) return 0;
    // Read before anything is written, since the old value is the result.
    LONG previous = GetWindowLong(hwnd, index);
    if (index == GWL_STYLE) {
        // Visibility changes through ShowWindow, which tells the window and the screen.
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
        WindowManager::Get().GeometryChanged();
    } else if (index == GWL_EXSTYLE) {
        // The frame's width and whether a child lets what is under it show follow from it.
        w->exStyle = static_cast<DWORD>(value);
        WindowManager::Get().GeometryChanged();
    } else if (index >= 0 && static_cast<size_t>(index) + 4 <= w->extra.size()) {
        // Stored lowest byte first, the order in which ReadExtra puts them together again.
        for (size_t i = 0; i < 4; ++i)
            w->extra[index + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    } else {
        // An index that is neither a known one nor fully inside the extra bytes changes nothing.
        return 0;
    }
    return previous;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    // The compositor's wider coordinates are cut to the 16 bits of a RECT.
    ScreenRect r = WindowManager::Get().WindowRectOnScreen(hwnd);
    *rect = {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
             static_cast<int16_t>(r.bottom)};
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (rect) *rect = WindowManager::Get().ClientRect(hwnd);
}

// Subtracts the screen position of the client area's corner: with the corner at (100, 80), the
// point (130, 95) becomes (30, 15). For an unknown window the point stays unchanged.
void ScreenToClient(HWND hwnd, POINT* point) {
    if (!point || !Live(hwnd)) return;
    ScreenRect origin = WindowManager::Get().ClientRectOnScreen(hwnd);
    point->x = static_cast<int16_t>(point->x - origin.left);
    point->y = static_cast<int16_t>(point->y - origin.top);
}

void ClientToScreen(HWND hwnd, POINT* point) {
    if (!point || !Live(hwnd)) return;
    ScreenRect origin = WindowManager::Get().ClientRectOnScreen(hwnd);
    point->x = static_cast<int16_t>(point->x + origin.left);
    point->y = static_cast<int16_t>(point->y + origin.top);
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    // The text travels in lParam as a token for the pointer, so the record has to live until
    // SendMessage has returned. A null text is sent as an empty string.
    ScopedFarPointer record(text ? text : "");
    SendMessage(hwnd, WM_SETTEXT, 0, record.Token());
}

int16_t GetWindowText(HWND hwnd, LPSTR buffer, int16_t size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so that a window procedure that writes nothing leaves a valid string behind.
    // The count returned is whatever that procedure answers.
    buffer[0] = '\0';
    ScopedFarPointer record(buffer);
    return static_cast<int16_t>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), record.Token()));
}

int16_t GetWindowTextLength(HWND hwnd) { return static_cast<int16_t>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// The name comes from the window's own copy of its class, without a message. An unknown window
// gives an empty string and 0.
int16_t GetClassName(HWND hwnd, LPSTR buffer, int16_t size) {
    Window* w = Live(hwnd);
    int16_t copied = 0;
    if (w)
        CopyText(w->cls.name, buffer, size, copied);
    else if (buffer && size > 0)
        buffer[0] = '\0';
    return copied;
}

// Takes the first match in the order of TopLevels. A null argument matches anything, case is
// ignored, and the title is compared with the stored text, so no window is sent WM_GETTEXT.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    WindowManager& wm = WindowManager::Get();
    for (HWND top : wm.TopLevels()) {
        Window* w = wm.Find(top);
        if (!w || w->destroying) continue;
        if (className && !IS_INTRESOURCE(className) && lstrcmpi(w->cls.name.c_str(), className) != 0) continue;
        if (windowName && lstrcmpi(w->text.c_str(), windowName) != 0) continue;
        return top;
    }
    return 0;
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == 0) {
        // Window 0 stands for all windows: each is invalidated whole, and rect is ignored.
        for (HWND h : WindowManager::Get().AllWindows()) InvalidateWindow(h, nullptr, erase != FALSE);
        return;
    }
    InvalidateWindow(hwnd, rect, erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = Live(hwnd);
    if (!w || !w->updatePending) return;
    // One rectangle cannot hold what is left of another with a hole cut in it: only a
    // rectangle that covers the whole update area validates.
    if (rect && !(rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
                  rect->bottom >= w->update.bottom))
        return;
    // With an update area of (10, 10, 50, 50), a rectangle of (0, 0, 60, 60) gets here, while (10,
    // 10, 50, 40) leaves the whole area pending.
    w->updatePending = false;
    w->updateErase = false;
}

void UpdateWindow(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    Window* w = Live(hwnd);
    if (!w) return;
    // A window that is not showing keeps its update area for later, but its children are still
    // visited.
    if (w->updatePending && wm.IsShowing(hwnd)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        ValidateRect(hwnd, nullptr);  // a window that painted nothing is not asked again and again
    }
    // Looked up again because painting may have destroyed the window, which would leave w
    // dangling.
    if (Window* still = Live(hwnd)) {
        // A copy, since painting a child may change the list. A child that has died by its turn is
        // skipped by the check at the top.
        std::vector<HWND> children = still->children;
        for (HWND child : children) UpdateWindow(child);
    }
}
