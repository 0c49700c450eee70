/*
 * Runs the button window procedure: it turns mouse, keyboard and BM_ messages into changes of a
 * per-window ButtonState, and paints from that state. A press starts with the mouse (tracking) or
 * Space (spaceDown), shows through SetPushed, and ends either in Click, which notifies the parent,
 * or in a silent drop when focus, capture mode or the enabled state changes. Handlers do not draw;
 * they invalidate the window, and the later WM_PAINT reaches Paint, which picks the drawing by the
 * kind of button. The kind lives in the window's style, not in ButtonState, so BM_SETSTYLE changes
 * look and behaviour together.
 */
#include "user/ButtonControl.h"

#include <algorithm>
#include <string>

#include "kernel/Current.h"
#include "user/SystemControls.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

ButtonStates& States() { return Current<ButtonStates>::Get(); }

// The low four bits of the style hold the kind, so a style of 0x50010009 gives 9. A handle with no
// window counts as a plain push button.
DWORD Kind(HWND hwnd) {
    Window* w = WindowManager::Get().Find(hwnd);
    return w ? (w->style & 0x0F) : BS_PUSHBUTTON;
}

bool IsPush(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool IsCheck(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }

// The coordinates are signed 16-bit halves of lParam: with the mouse captured they can lie left of
// or above the client area, and 0xFFFF has to read as -1, not 65535. PtInRect leaves out the right
// and bottom edges.
bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    return PtInRect(&client, p) != FALSE;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The text of a button, drawn in rect by format; returns where it went, for the focus frame.
RECT DrawLabel(HWND hwnd, HDC dc, const ButtonState& state, RECT rect, UINT format, bool enabled) {
    Window* w = WindowManager::Get().Find(hwnd);
    std::string text = w ? w->text : "";
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(state.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), -1, &rect, format);
    // Where the text went: its measured size placed as DrawText placed it.
    RECT measured = rect;
    // DT_CALCRECT draws nothing and only resizes the rectangle. The centring flags are taken out
    // so that it yields a plain size, which the next lines place by hand.
    DrawText(dc, text.c_str(), -1, &measured, (format & ~(DT_CENTER | DT_VCENTER)) | DT_CALCRECT);
    int width = measured.right - measured.left, height = measured.bottom - measured.top;
    // For example, text 40 wide in a rectangle from 0 to 100 starts at (100 - 40) / 2 = 30.
    int left = (format & DT_CENTER) ? rect.left + (rect.right - rect.left - width) / 2 : rect.left;
    int top = (format & DT_VCENTER) ? rect.top + (rect.bottom - rect.top - height) / 2 : rect.top;
    SelectObject(dc, oldFont);
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
                static_cast<int16_t>(top + height)};
}

// The right end is exclusive: left 1 and right 79 colour pixels 1 to 78. VLine treats its bottom
// the same way.
void HLine(HDC dc, int left, int right, int y, COLORREF color) {
    FillColor(dc,
              RECT{static_cast<int16_t>(left), static_cast<int16_t>(y), static_cast<int16_t>(right),
                   static_cast<int16_t>(y + 1)},
              color);
}

void VLine(HDC dc, int x, int top, int bottom, COLORREF color) {
    FillColor(dc,
              RECT{static_cast<int16_t>(x), static_cast<int16_t>(top), static_cast<int16_t>(x + 1),
                   static_cast<int16_t>(bottom)},
              color);
}

}  // namespace

LRESULT ButtonControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD kind = Kind(hwnd);
    // Group boxes and disabled buttons ignore new presses.
    const bool takesInput = kind != BS_GROUPBOX && IsWindowEnabled(hwnd);
    // The first message for a window creates its entry with the default values. A map reference
    // stays valid while other buttons come and go, until this entry itself is erased.
    ButtonState& state = States()[hwnd];
    switch (message) {
        case WM_GETDLGCODE:
            if (kind == BS_GROUPBOX) return DLGC_STATIC;
            if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return DLGC_BUTTON;
        case BM_SETSTYLE: {
            Window* w = WindowManager::Get().Find(hwnd);
            // Only the kind bits are replaced; visibility, the disabled bit and the rest of the
            // style stay. A wParam of 0x13 stores just 3.
            if (w) w->style = (w->style & ~0x0FUL) | (wParam & 0x0F);
            Redraw(hwnd);
            return 0;
        }
        case BM_GETCHECK: return IsCheck(kind) && state.checked ? 1 : 0;
        case BM_SETCHECK:
            // Any nonzero wParam means checked. Setting the state it already has causes no
            // repaint, and kinds other than check boxes ignore the message.
            if (IsCheck(kind) && state.checked != (wParam != 0)) {
                state.checked = wParam != 0;
                Redraw(hwnd);
            }
            return 0;
        // The bits add up: a checked button with the focus that is not pressed answers 1 + 8 = 9.
        case BM_GETSTATE: return (state.checked ? 1 : 0) | (state.pushed ? 4 : 0) | (state.focused ? 8 : 0);
        case BM_SETSTATE: SetPushed(hwnd, wParam != 0); return 0;
        case WM_SETFONT:
            state.font = wParam;
            if (LOWORD(static_cast<DWORD>(lParam))) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return state.font;
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so two quick clicks on an auto check box toggle
        // it twice.
        case WM_LBUTTONDBLCLK:
            if (!takesInput) return 0;
            if (GetFocus() != hwnd) SetFocus(hwnd);
            // With the capture, moves and the release reach this button even when the mouse has
            // left it, so the press can always be ended here.
            SetCapture(hwnd);
            // Looked up afresh, because SetFocus runs other handlers, and the reference taken
            // above would dangle if one of them had erased the entry.
            States()[hwnd].tracking = true;
            SetPushed(hwnd, true);
            return 0;
        case WM_MOUSEMOVE:
            // Sliding off the button while holding shows it raised, and sliding back shows it
            // pressed again; the press itself goes on.
            if (state.tracking) SetPushed(hwnd, Inside(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!state.tracking) return 0;
            // Cleared before the capture is released, so that anything sent by the release finds
            // the press already over.
            state.tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            SetPushed(hwnd, false);
            // Only a release over the button is a click. It comes last because the parent's answer
            // may destroy the button, and state is not touched afterwards.
            if (Inside(hwnd, lParam)) Click(hwnd);
            return 0;
        case WM_KEYDOWN:
            // Other keys go on to the default, which answers the system's own keys.
            if (wParam != VK_SPACE) return DefWindowProc(hwnd, message, wParam, lParam);
            // Space is ignored while the mouse holds the button, so two presses do not overlap.
            // Key repeats change nothing, as SetPushed returns early when the button is already
            // pushed.
            if (takesInput && !state.tracking) {
                state.spaceDown = true;
                SetPushed(hwnd, true);
            }
            return 0;
        case WM_KEYUP:
            // The flag makes sure Space went down here: releasing a key that was pressed in
            // another window does not click.
            if (wParam == VK_SPACE && state.spaceDown) {
                state.spaceDown = false;
                SetPushed(hwnd, false);
                // takesInput is read again for this message, so a button disabled in the meantime
                // comes up without a click.
                if (takesInput) Click(hwnd);
            }
            return 0;
        case WM_CANCELMODE:
        case WM_KILLFOCUS:
            // A press that cannot finish is dropped, without a click.
            if (state.tracking && GetCapture() == hwnd) ReleaseCapture();
            state.tracking = state.spaceDown = false;
            if (message == WM_KILLFOCUS) state.focused = false;
            SetPushed(hwnd, false);
            Redraw(hwnd);
            return 0;
        case WM_SETFOCUS:
            state.focused = kind != BS_GROUPBOX;
            Redraw(hwnd);
            return 0;
        case WM_SETTEXT: {
            // The default handler stores the new text first, and the repaint then shows it.
            LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
            Redraw(hwnd);
            return result;
        }
        case WM_ENABLE:
            if (!wParam) {
                if (state.tracking && GetCapture() == hwnd) ReleaseCapture();
                state.tracking = state.spaceDown = false;
                // Written directly instead of through SetPushed, since the redraw below happens in
                // either case.
                state.pushed = false;
            }
            Redraw(hwnd);
            return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
        case WM_PAINT: Paint(hwnd); return 0;
        // Erased with the window, so a later window given the same handle starts with default
        // state.
        case WM_NCDESTROY: States().erase(hwnd); return DefWindowProc(hwnd, message, wParam, lParam);
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void ButtonControl::SetPushed(HWND hwnd, bool pushed) {
    ButtonState& state = States()[hwnd];
    // Returning early here keeps mouse moves from repainting the button again and again.
    if (state.pushed == pushed) return;
    state.pushed = pushed;
    Redraw(hwnd);
}

void ButtonControl::Click(HWND hwnd) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return;
    // An auto check box changes before its parent hears of the click, so that the parent
    // reads the new state.
    if ((w->style & 0x0F) == BS_AUTOCHECKBOX) {
        ButtonState& state = States()[hwnd];
        state.checked = !state.checked;
        Redraw(hwnd);
    }
    // A plain BS_CHECKBOX gets here unchanged; its mark moves only when BM_SETCHECK arrives.
    NotifyParent(hwnd, BN_CLICKED);
}

void ButtonControl::Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (!dc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = Kind(hwnd);
    // A group box is a frame round its siblings: it leaves its middle to them.
    if (kind != BS_GROUPBOX) FillFace(dc, client);
    if (IsPush(kind))
        PaintPushButton(hwnd, dc, client);
    else if (IsCheck(kind))
        PaintCheckBox(hwnd, dc, client);
    else if (kind == BS_GROUPBOX)
        PaintGroupBox(hwnd, dc, client);
    EndPaint(hwnd, &paint);
}

void ButtonControl::PaintPushButton(HWND hwnd, HDC dc, const RECT& client) {
    const ButtonState state = States()[hwnd];
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const int w = client.right, h = client.bottom;
    // Below four pixels the outline and the two-pixel edges would overlap.
    if (w < 4 || h < 4) return;
    const COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The outline leaves the corner pixels grey, which rounds the corners; the default
    // button has a second, inner ring of black.
    int ring = Kind(hwnd) == BS_DEFPUSHBUTTON ? 2 : 1;
    HLine(dc, 1, w - 1, 0, black);
    HLine(dc, 1, w - 1, h - 1, black);
    VLine(dc, 0, 1, h - 1, black);
    VLine(dc, w - 1, 1, h - 1, black);
    if (ring == 2) FrameColor(dc, RECT{1, 1, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1)}, black);
    // The right and bottom limits are exclusive. An 80 by 24 button with ring 1 gives l = 1, r =
    // 79, t = 1 and b = 23.
    const int l = ring, t = ring, r = w - ring, b = h - ring;  // inside the outline
    if (state.pushed) {
        HLine(dc, l, r, t, shadow);
        VLine(dc, l, t, b, shadow);
    } else {
        // The raised edge is two pixels wide, and the lines shorten so that light and shadow meet
        // diagonally. With r = 79 the top light row ends at pixel 77 and the next at 76, leaving
        // columns 78 and 77 to the shadow.
        HLine(dc, l, r - 1, t, light);
        HLine(dc, l, r - 2, t + 1, light);
        VLine(dc, l, t, b - 1, light);
        VLine(dc, l + 1, t, b - 2, light);
        HLine(dc, l, r, b - 1, shadow);
        HLine(dc, l + 1, r, b - 2, shadow);
        VLine(dc, r - 1, t, b, shadow);
        VLine(dc, r - 2, t + 1, b, shadow);
    }
    RECT area = client;
    // The label moves one pixel right and down with the press.
    if (state.pushed) OffsetRect(&area, 1, 1);
    RECT text = DrawLabel(hwnd, dc, state, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
    if (state.focused && enabled) {
        InflateRect(&text, 2, 1);
        RECT limit = {static_cast<int16_t>(l + 2), static_cast<int16_t>(t + 2), static_cast<int16_t>(r - 2),
                      static_cast<int16_t>(b - 2)};
        // Keeps the focus frame off the edges when the label is nearly as wide as the button.
        IntersectRect(&text, &text, &limit);
        DrawFocusFrame(dc, text);
    }
}

void ButtonControl::PaintCheckBox(HWND hwnd, HDC dc, const RECT& client) {
    const ButtonState state = States()[hwnd];
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    constexpr int kBox = 13;
    // Centres the box vertically: a height of 20 gives (20 - 13) / 2 = 3, so it covers rows 3 to
    // 15.
    const int top = (client.bottom - kBox) / 2;
    RECT box = {0, static_cast<int16_t>(top), kBox, static_cast<int16_t>(top + kBox)};
    // A held press shows the box grey, as if pressed in.
    FillColor(dc, box, state.pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    const COLORREF ink = enabled ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_GRAYTEXT);
    FrameColor(dc, box, ink);
    if (state.checked) {
        // Two diagonals form the cross, two pixels in from the box's edges. At i = 2 they mark
        // columns 2 and 10, and at i = 6 they meet in column 6.
        for (int i = 2; i < kBox - 2; ++i) {
            SetPixel(dc, static_cast<int16_t>(i), static_cast<int16_t>(top + i), ink);
            SetPixel(dc, static_cast<int16_t>(kBox - 1 - i), static_cast<int16_t>(top + i), ink);
        }
    }
    RECT area = {kBox + 4, 0, client.right, client.bottom};
    RECT text = DrawLabel(hwnd, dc, state, area, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
    if (state.focused && enabled) {
        InflateRect(&text, 1, 1);
        RECT limit = {static_cast<int16_t>(kBox + 2), 0, client.right, client.bottom};
        IntersectRect(&text, &text, &limit);
        DrawFocusFrame(dc, text);
    }
}

void ButtonControl::PaintGroupBox(HWND hwnd, HDC dc, const RECT& client) {
    const ButtonState state = States()[hwnd];
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The frame runs through the middle of the title's line.
    RECT measure = client;
    Window* w = WindowManager::Get().Find(hwnd);
    std::string title = w ? w->text : "";
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(state.font));
    // An empty title is measured as a space, so the frame still starts half a text line down.
    DrawText(dc, title.empty() ? " " : title.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, oldFont);
    const int lineHeight = measure.bottom - measure.top;
    RECT frame = client;
    frame.top = static_cast<int16_t>(lineHeight / 2);
    FrameColor(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
    if (title.empty()) return;
    RECT titleArea = {6, 0, static_cast<int16_t>(client.right - 6), static_cast<int16_t>(lineHeight)};
    RECT drawn = titleArea;
    // The gap in the frame leaves two pixels on each side of the title: a width of 40 clears 6 to
    // 50, and the text runs from 8 to 48. Long titles stop six pixels short of the right edge.
    drawn.right = static_cast<int16_t>(std::min<int>(titleArea.right, 6 + (measure.right - measure.left) + 4));
    FillFace(dc, drawn);
    titleArea.left = 8;
    DrawLabel(hwnd, dc, state, titleArea, DT_LEFT | DT_SINGLELINE, enabled);
}

}  // namespace platform
