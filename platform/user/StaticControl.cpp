/*
 * Draws labels and icons for the "static" class, with all messages entering through Proc. Font and
 * icon live in a per-task map keyed by window, while text and style are read from the window
 * itself. Changes to them only invalidate the client area; the drawing is left to Paint on the
 * next WM_PAINT.
 */
#include "user/StaticControl.h"

#include <cstdlib>
#include <string>

#include "kernel/Current.h"
#include "user/SystemControls.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

StaticStates& States() { return Current<StaticStates>::Get(); }

}  // namespace

LRESULT StaticControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message makes an empty entry. The reference stays valid while other windows add
    // theirs, as std::map doesn't move its elements.
    StaticState& state = States()[hwnd];
    switch (message) {
        case WM_CREATE: {
            // An icon item may name its icon by number, as a dialog template's ordinal text
            // does: MAKEINTRESOURCE(n) as the window name, or the text "#n".
            const CREATESTRUCT* cs = static_cast<const CREATESTRUCT*>(PtrFromLParam(lParam));
            Window* w = WindowManager::Get().Find(hwnd);
            if (!cs || !w || (w->style & 0x0F) != SS_ICON) return 0;
            // 0 stands for no icon named: the control then keeps its size and stays blank until
            // STM_SETICON.
            WORD id = 0;
            if (cs->lpszName && IS_INTRESOURCE(cs->lpszName))
                id = static_cast<WORD>(reinterpret_cast<uintptr_t>(cs->lpszName));
            else if (w->text.size() > 1 && w->text[0] == '#')
                id = static_cast<WORD>(std::strtoul(w->text.c_str() + 1, nullptr, 10));
            if (id) SetIcon(hwnd, LoadIcon(cs->hInstance, MAKEINTRESOURCE(id)));
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_STATIC;
        case STM_SETICON: return SetIcon(hwnd, wParam);
        case STM_GETICON: return state.icon;
        case WM_SETFONT:
            state.font = wParam;
            // The low word of lParam is the sender's redraw flag; without it the new font shows at
            // the next paint.
            if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return state.font;
        case WM_SETTEXT: {
            LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return result;
        }
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
        case WM_PAINT: Paint(hwnd); return 0;
        // state refers to the erased entry from here on, so it must not be used again. Without the
        // erase, a later window given the same handle would start with the old font and icon.
        case WM_NCDESTROY: States().erase(hwnd); return DefWindowProc(hwnd, message, wParam, lParam);
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HICON StaticControl::SetIcon(HWND hwnd, HICON icon) {
    StaticState& state = States()[hwnd];
    HICON previous = state.icon;
    state.icon = icon;
    // The classic icon control takes the icon's size, whatever size it was made with.
    Window* w = WindowManager::Get().Find(hwnd);
    // An icon of 0 clears the picture but leaves the control's size alone.
    if (w && icon) {
        const int16_t size = static_cast<int16_t>(GetSystemMetrics(SM_CXICON));
        if (w->rect.right - w->rect.left != size || w->rect.bottom - w->rect.top != size)
            MoveWindow(hwnd, w->rect.left, w->rect.top, size, size, TRUE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

void StaticControl::Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (!dc) return;
    Window* w = WindowManager::Get().Find(hwnd);
    const StaticState state = States()[hwnd];
    RECT client;
    GetClientRect(hwnd, &client);
    // Needed even when there is nothing to draw, because WM_ERASEBKGND reports the background as
    // done without painting it.
    FillFace(dc, client);
    DWORD style = w ? w->style : 0;
    if ((style & 0x0F) == SS_ICON) {
        if (state.icon) DrawIcon(dc, 0, 0, state.icon);
    } else if (w) {
        // Left alignment is the default, so any style other than icon, centre or right is drawn as
        // a left-aligned label.
        UINT format = DT_WORDBREAK;
        if ((style & 0x0F) == SS_CENTER) format |= DT_CENTER;
        if ((style & 0x0F) == SS_RIGHT) format |= DT_RIGHT;
        if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
        HGDIOBJ oldFont = SelectObject(dc, ControlFont(state.font));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        std::string text = w->text;
        DrawText(dc, text.c_str(), -1, &client, format);
        // Puts the old font back before EndPaint gives up the dc, so the control's font isn't left
        // selected in it.
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &paint);
}

}  // namespace platform
