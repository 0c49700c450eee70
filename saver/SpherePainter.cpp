// The sphere painter: the saver window's procedure. Every timer tick draws one shaded
// sphere as a stack of concentric discs that grow brighter towards the centre.
#include "Frame.h"
#include "Saver.h"

static RECT ClientRect;
static HDC PainterDC;
static HPEN NullPen;
static UINT TimerResult;
static int16_t SphereCounter;

void StartRamp(CHANNELRAMP& ramp, int16_t target, int16_t radius) {
    ramp.step = static_cast<float>(target) / static_cast<float>(radius);
    ramp.sum = 0.0f;
}

BYTE NextRampValue(CHANNELRAMP& ramp) {
    ramp.sum += ramp.step;
    return static_cast<BYTE>(static_cast<int16_t>(ramp.sum));  // truncation toward zero
}

void DrawSphere(HWND hwnd) {
    int16_t x = static_cast<int16_t>(NextRandom() % (ClientRect.right - ClientRect.left) + ClientRect.left);
    int16_t y = static_cast<int16_t>(NextRandom() % (ClientRect.bottom - ClientRect.top) + ClientRect.top);
    int16_t r = static_cast<int16_t>(NextRandom() % (SaverSettings.MaxSize - SaverSettings.MinSize + 1) +
                                     SaverSettings.MinSize + 1);
    CHANNELRAMP red, blue, green;
    StartRamp(red, static_cast<int16_t>(NextRandom() % 153 + 100), r);
    StartRamp(blue, static_cast<int16_t>(NextRandom() % 153 + 100), r);
    StartRamp(green, static_cast<int16_t>(NextRandom() % 153 + 100), r);

    // r discs without outline, from the largest to the smallest, each with a brush of its own.
    for (int16_t k = r; k >= 1; --k) {
        BYTE redValue = NextRampValue(red);
        BYTE blueValue = NextRampValue(blue);
        BYTE greenValue = NextRampValue(green);
        HBRUSH brush = CreateSolidBrush(RGB(redValue, greenValue, blueValue));
        HGDIOBJ previous = SelectObject(PainterDC, brush);
        Ellipse(PainterDC, static_cast<int16_t>(x - k), static_cast<int16_t>(y - k), static_cast<int16_t>(x + k),
                static_cast<int16_t>(y + k));
        SelectObject(PainterDC, previous);
        DeleteObject(brush);
    }

    ++SphereCounter;
    if (SphereCounter >= SaverSettings.ClearAfter && SaverSettings.ClearAfter != 0) {
        SphereCounter = 0;
        GetClientRect(hwnd, &ClientRect);
        FillRect(PainterDC, &ClientRect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

static void PainterCreated(HWND hwnd) {
    GetClientRect(hwnd, &ClientRect);
    PainterDC = GetDC(hwnd);
    LoadSaverTexts();
    LoadSaverSettings();
    SeedRandom(static_cast<WORD>(GetCalendarTime() & 0xFFFF));
    NullPen = CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    SelectObject(PainterDC, NullPen);
    TimerResult = SetTimer(hwnd, 0, SaverSettings.Speed, NULL);
}

static void PainterDestroyed(HWND hwnd) {
    ReleaseDC(hwnd, PainterDC);
    DeleteObject(NullPen);
    if (TimerResult) KillTimer(hwnd, 0);
}

// With ScreenClearAtStart off an erase paints nothing, so the spheres are drawn over the
// picture that was on the screen when the window appeared.
static void PainterErased(HWND hwnd, HDC dc) {
    if (!SaverSettings.ScreenClearAtStart) return;
    GetClientRect(hwnd, &ClientRect);
    FillRect(dc, &ClientRect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: PainterCreated(hwnd); break;
        case WM_DESTROY: PainterDestroyed(hwnd); break;
        case WM_ERASEBKGND: PainterErased(hwnd, static_cast<HDC>(wParam)); return 0;
        case WM_TIMER: DrawSphere(hwnd); break;
    }
    return SaverDefaultProc(hwnd, message, wParam, lParam);
}
