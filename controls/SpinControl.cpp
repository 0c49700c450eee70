// The spin-arrow control's class and window procedure.
#include "SpinControl.h"

#include "Frame.h"

ARROWPRESSSTATE ArrowPressState;

BOOL RegisterSpinControl(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ARROWCONTROLPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = NULL;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = "cpArrow";
    return RegisterClass(&wc);
}

static void Notify(HWND control, WORD code) {
    SendMessage(ArrowPressState.notifyWindow, WM_VSCROLL, code, MAKELONG(GetWindowWord(control, GWW_ID), control));
}

int16_t HitArrowHalf(void) {
    DWORD pos = GetMessagePos();
    POINT pt = {static_cast<int16_t>(LOWORD(pos)), static_cast<int16_t>(HIWORD(pos))};
    if (PtInRect(&ArrowPressState.upperHalf, pt)) return 0;
    if (PtInRect(&ArrowPressState.lowerHalf, pt)) return 1;
    return -1;
}

// Inversion is a toggle: a second call on the same half restores its normal look. The
// half's copy in client coordinates is also taken out of a pending update that lies wholly
// inside it, so that such a repaint does not undo the highlight; a larger update still
// repaints the normal look.
static RECT HalfInClient(HWND control, const RECT* half) {
    POINT topLeft = {half->left, half->top};
    POINT bottomRight = {half->right, half->bottom};
    ScreenToClient(control, &topLeft);
    ScreenToClient(control, &bottomRight);
    RECT client = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return client;
}

void HighlightArrowHalf(HWND control, int16_t half) {
    RECT* r = half == 0 ? &ArrowPressState.upperHalf : &ArrowPressState.lowerHalf;
    ArrowPressState.highlightedHalf = r;
    HDC dc = GetDC(control);
    RECT client = HalfInClient(control, r);
    InvertRect(dc, &client);
    ReleaseDC(control, dc);
    ValidateRect(control, &client);
}

static int16_t HighlightedHalfIndex(void) {
    return ArrowPressState.highlightedHalf == &ArrowPressState.upperHalf ? 0 : 1;
}

static void RestoreHighlight(HWND control) {
    if (ArrowPressState.highlightedHalf) HighlightArrowHalf(control, HighlightedHalfIndex());
    ArrowPressState.highlightedHalf = NULL;
}

static void StopRepeat(HWND control) {
    if (!ArrowPressState.repeatProc) return;
    KillTimer(control, GetWindowWord(control, GWW_ID));
    FreeProcInstance(ArrowPressState.repeatProc);
    ArrowPressState.repeatProc = NULL;
}

// Ends a press that lost its button-up: the control went away or another window took the
// capture. Without this every control of the class would ignore presses for good. A live
// control's parent hears the SB_ENDSCROLL that the release would have sent; a dying one's
// does not, since it may be on its way out too.
static void AbandonPress(BOOL controlAlive) {
    HWND control = ArrowPressState.pressedControl;
    BOOL repeating = ArrowPressState.repeatProc != NULL;
    StopRepeat(control);
    if (controlAlive) RestoreHighlight(control);
    ArrowPressState.highlightedHalf = NULL;
    if (GetCapture() == control) ReleaseCapture();
    ArrowPressState.pressedButton = 0;
    ArrowPressState.pressedControl = 0;
    if (controlAlive && repeating) Notify(control, SB_ENDSCROLL);
}

// True while control holds the press; a parent may end it (or destroy the control) while
// it handles a notification.
static BOOL Holds(HWND control) {
    return ArrowPressState.pressedButton != 0 && ArrowPressState.pressedControl == control;
}

static WORD StepCode(int16_t half, UINT button) {
    WORD code = half == 0 ? SB_LINEUP : SB_LINEDOWN;
    return button == WM_RBUTTONDOWN ? static_cast<WORD>(code + 2) : code;
}

static void Jump(HWND control, BOOL rightButton) {
    int16_t half = HitArrowHalf();
    if (half >= 0) {
        WORD code = rightButton ? (half == 0 ? SB_THUMBPOSITION : SB_THUMBTRACK) : (half == 0 ? SB_TOP : SB_BOTTOM);
        Notify(control, code);
    }
    Notify(control, SB_ENDSCROLL);
}

static void Press(HWND control, UINT button, WPARAM keys) {
    if (ArrowPressState.pressedButton) {
        if (GetCapture() == ArrowPressState.pressedControl) return;  // a second button during a press
        AbandonPress(IsWindow(ArrowPressState.pressedControl));
    }
    ArrowPressState.pressedButton = static_cast<uint16_t>(button);
    ArrowPressState.pressedControl = control;
    SetCapture(control);
    ArrowPressState.notifyWindow = GetParent(control);

    RECT w;
    GetWindowRect(control, &w);
    // The sum wraps as 16-bit arithmetic would; the division truncates toward zero.
    int16_t mid = static_cast<int16_t>(static_cast<int16_t>(w.top + w.bottom) / 2);
    ArrowPressState.upperHalf = w;
    ArrowPressState.upperHalf.bottom = mid;
    ArrowPressState.lowerHalf = w;
    ArrowPressState.lowerHalf.top = static_cast<int16_t>(mid + 1);

    int16_t half = HitArrowHalf();
    if (half >= 0)
        HighlightArrowHalf(control, half);
    else
        ArrowPressState.highlightedHalf = NULL;

    if (keys & MK_SHIFT) {
        Jump(control, button == WM_RBUTTONDOWN);
        return;
    }
    if (half >= 0) Notify(control, StepCode(half, button));
    if (!Holds(control)) return;
    ArrowPressState.repeatProc = MakeProcInstance(reinterpret_cast<FARPROC>(ArrowRepeatTimer), hMainInstance);
    if (!ArrowPressState.repeatProc) {
        // No callback, no auto-repeat: the step stands alone and ends at once, as a jump does.
        Notify(control, SB_ENDSCROLL);
        return;
    }
    SetTimer(control, GetWindowWord(control, GWW_ID), 200, ArrowPressState.repeatProc);
}

// The platform's timers fire no faster than its 55 ms tick, so the 50 ms re-arm gives a
// step every 55 ms there.
UINT ArrowRepeatTimer(HWND window, UINT message, UINT timerId, DWORD time) {
    (void)message;
    (void)time;
    if (!Holds(window) || GetCapture() != window) {
        if (Holds(window)) AbandonPress(TRUE);
        return 0;
    }
    int16_t half = HitArrowHalf();
    if (half >= 0) Notify(window, StepCode(half, ArrowPressState.pressedButton));
    if (Holds(window)) SetTimer(window, timerId, 50, ArrowPressState.repeatProc);
    return 0;
}

static void MouseMoved(HWND control) {
    if (!Holds(control)) return;
    int16_t under = HitArrowHalf();
    RECT* current = ArrowPressState.highlightedHalf;
    RECT* wanted = under == 0 ? &ArrowPressState.upperHalf : under == 1 ? &ArrowPressState.lowerHalf : NULL;
    if (current == wanted) return;
    if (current) HighlightArrowHalf(control, HighlightedHalfIndex());
    if (wanted)
        HighlightArrowHalf(control, under);
    else
        ArrowPressState.highlightedHalf = NULL;
}

// The timer goes before the SB_ENDSCROLL, so that a parent that destroys the control or
// runs a modal loop in answer finds nothing of the press left running.
static void Release(HWND control, UINT message) {
    if (!ArrowPressState.pressedButton || message != static_cast<UINT>(ArrowPressState.pressedButton + 1)) return;
    if (ArrowPressState.pressedControl != control) {
        // The capture was lost and the button came up over another control.
        AbandonPress(IsWindow(ArrowPressState.pressedControl));
        return;
    }
    ArrowPressState.pressedButton = 0;
    ArrowPressState.pressedControl = 0;
    if (GetCapture() == control) ReleaseCapture();
    RestoreHighlight(control);
    if (ArrowPressState.repeatProc) {
        StopRepeat(control);
        Notify(control, SB_ENDSCROLL);
    }
}

// An up arrow above a down arrow on the button face, divided by a line, on a 15 x 15
// logical grid stretched over the client area; then the highlight that the press state
// holds, so that a repaint during a press (a parent's, say) keeps the inversion and the
// toggle at the release restores the normal look instead of inverting it.
static void Paint(HWND control) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(control, &ps);
    RECT client;
    GetClientRect(control, &client);

    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (face) {
        FillRect(dc, &client, face);
        DeleteObject(face);
    }
    HBRUSH text = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldBrush = SelectObject(dc, text);

    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrg(dc, client.left, client.top);
    SetViewportExt(dc, static_cast<int16_t>(client.right - client.left),
                   static_cast<int16_t>(client.bottom - client.top));
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 15, 15);

    // The dividing line uses the context's default pen: the arrows' pen comes after it.
    MoveTo(dc, 0, 7);
    LineTo(dc, 15, 7);

    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const POINT up[3] = {{7, 1}, {3, 5}, {11, 5}};
    const POINT down[3] = {{7, 13}, {3, 9}, {11, 9}};
    Polygon(dc, up, 3);
    Polygon(dc, down, 3);

    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteObject(text);
    if (Holds(control) && ArrowPressState.highlightedHalf) {
        SetMapMode(dc, MM_TEXT);
        SetViewportOrg(dc, 0, 0);
        RECT half = HalfInClient(control, ArrowPressState.highlightedHalf);
        InvertRect(dc, &half);
    }
    EndPaint(control, &ps);
}

LRESULT ARROWCONTROLPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: Paint(control); return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: Press(control, message, wParam); return 0;
        case WM_MOUSEMOVE: MouseMoved(control); return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: Release(control, message); return 0;
        case WM_LBUTTONDBLCLK: Jump(control, FALSE); return 0;
        case WM_RBUTTONDBLCLK: Jump(control, TRUE); return 0;
        case WM_CANCELMODE:
            if (Holds(control)) AbandonPress(TRUE);
            break;
        case WM_DESTROY:
            if (Holds(control)) AbandonPress(FALSE);
            break;
    }
    return DefWindowProc(control, message, wParam, lParam);
}
