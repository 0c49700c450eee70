// The spin-arrow control "cpArrow": an up and a down arrow that report clicks and
// auto-repeat to their parent as WM_VSCROLL notifications, and the two routines a dialog
// that uses it calls.
#pragma once

#include "winapi.h"

// The press state, shared by every control of the class: at most one is pressed at a time.
struct ARROWPRESSSTATE {
    uint16_t pressedButton;  // 0, WM_LBUTTONDOWN or WM_RBUTTONDOWN
    HWND notifyWindow;       // the parent of the control last pressed
    RECT upperHalf;          // screen coordinates, of the control last pressed
    RECT lowerHalf;
    RECT* highlightedHalf;  // &upperHalf, &lowerHalf or NULL
    FARPROC repeatProc;     // instance of ArrowRepeatTimer while the auto-repeat runs
    HWND pressedControl;    // the control that holds the press, to end it if it goes away
};
extern ARROWPRESSSTATE ArrowPressState;

// Owned by the dialog that uses the control; the steps carry their direction.
struct SpinScrollRecord {
    int16_t lineUpStep;
    int16_t lineDownStep;
    int16_t pageUpStep;
    int16_t pageDownStep;
    int16_t maxValue;            // also what SB_TOP sets
    int16_t minValue;            // also what SB_BOTTOM sets
    int16_t thumbPositionValue;  // what SB_THUMBPOSITION sets
    int16_t thumbTrackValue;     // what SB_THUMBTRACK sets
    uint8_t status;              // 0 within bounds, 2 held at maxValue, 4 held at minValue
};

BOOL RegisterSpinControl(HINSTANCE instance);
LRESULT ARROWCONTROLPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
WORD MakeArrowWidthOdd(HWND control);
int16_t ApplySpinScroll(WORD code, int16_t value, SpinScrollRecord* record);

int16_t HitArrowHalf(void);
void HighlightArrowHalf(HWND control, int16_t half);
UINT ArrowRepeatTimer(HWND window, UINT message, UINT timerId, DWORD time);
