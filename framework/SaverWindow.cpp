// The full-screen saver window: its class, its creation, and the default behaviour that
// hides the cursor and turns input into an attempt to end the saver.
#include "Frame.h"
#include "ids.h"

static const char SaverClassName[] = "WindowsScreenSaverClass";

BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance) {
    if (previousInstance) return 0;

    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_SPHERES));
    wc.hCursor = NULL;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = NULL;
    wc.lpszClassName = SaverClassName;
    if (!RegisterClass(&wc)) return 0;

    int16_t width = GetSystemMetrics(SM_CXSCREEN);
    int16_t height = GetSystemMetrics(SM_CYSCREEN);
    hMainWindow = CreateWindowEx(WS_EX_TOPMOST, SaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, NULL,
                                 NULL, instance, NULL);
    return hMainWindow != 0;
}

// Input that may end the saver: asks VerifyUnlock once, and keeps a second attempt from
// starting while the first one runs or after it succeeded.
static LRESULT EndAttempt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ClosingFlag) return 0;
    ClosingFlag = 1;
    if (VerifyUnlock(hMainWindow)) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
    } else {
        ClosingFlag = 0;
        SetFocus(hwnd);
        if (message == WM_MOUSEMOVE) MouseTracking = 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

static int16_t Distance(int16_t a, int16_t b) {
    int16_t d = static_cast<int16_t>(a - b);
    return d < 0 ? static_cast<int16_t>(-d) : d;
}

// The first move only records where the cursor is; a later one more than three pixels
// away from there (measured with GetCursorPos, not lParam) is an end attempt.
static LRESULT MouseMoved(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!MouseTracking) {
        GetCursorPos(&FirstCursorPos);
        MouseTracking = 1;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    POINT now;
    GetCursorPos(&now);
    int16_t distance = static_cast<int16_t>(Distance(now.x, FirstCursorPos.x) + Distance(now.y, FirstCursorPos.y));
    if (distance > 3) return EndAttempt(hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Moves the cursor one pixel up and one right, or one left where the screen edge kept it
// from moving right and down.
static void NudgeCursor(void) {
    POINT before, after;
    GetCursorPos(&before);
    SetCursorPos(static_cast<int16_t>(before.x + 1), static_cast<int16_t>(before.y + 1));
    GetCursorPos(&after);
    int16_t x = (after.x == before.x + 1 || after.y == before.y + 1) ? static_cast<int16_t>(before.x + 1)
                                                                     : static_cast<int16_t>(before.x - 1);
    SetCursorPos(x, static_cast<int16_t>(before.y - 1));
}

LRESULT SaverDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); break;
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
            if (wParam == 0) return MouseMoved(hwnd, message, wParam, lParam);
            break;
        case WM_SETCURSOR: SetCursor(NULL); break;
        case WM_NCACTIVATE:
            if (wParam == 0 && !ClosingFlag) return 0;
            break;
        case WM_SYSCOMMAND:
            if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) return 0;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return EndAttempt(hwnd, message, wParam, lParam);
        case WM_MOUSEMOVE: return MouseMoved(hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: NudgeCursor(); return EndAttempt(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
