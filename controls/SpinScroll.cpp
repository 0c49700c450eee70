// Turns a scroll code from the spin control into a new value within bounds.
#include "SpinControl.h"

// Turns a notification's scroll code into a bounded value, leaving the caller to store the result,
// and separately widens a control of even width by one pixel. Steps are added for down codes too,
// so their sign gives the direction.
int16_t ApplySpinScroll(WORD code, int16_t value, SpinScrollRecord* record) {
    int16_t candidate;
    switch (code) {
        case SB_LINEUP: candidate = static_cast<int16_t>(value + record->lineUpStep); break;
        case SB_LINEDOWN: candidate = static_cast<int16_t>(value + record->lineDownStep); break;
        case SB_PAGEUP: candidate = static_cast<int16_t>(value + record->pageUpStep); break;
        case SB_PAGEDOWN: candidate = static_cast<int16_t>(value + record->pageDownStep); break;
        case SB_THUMBPOSITION: candidate = record->thumbPositionValue; break;
        case SB_THUMBTRACK: candidate = record->thumbTrackValue; break;
        case SB_TOP: candidate = record->maxValue; break;
        case SB_BOTTOM: candidate = record->minValue; break;
        default: candidate = value; break;  // SB_ENDSCROLL and unknown codes
    }
    // Only overshoot counts as held: with maxValue 10 and a step of 1, 9 becomes 10 with status 0,
    // and the next step gives 11, returned as 10 with status 2.
    if (candidate > record->maxValue) {
        record->status = 2;
        return record->maxValue;
    }
    if (candidate < record->minValue) {
        record->status = 4;
        return record->minValue;
    }
    record->status = 0;
    return candidate;
}

WORD MakeArrowWidthOdd(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // An odd width returns 1 and moves nothing; 16 becomes 17 and returns 0.
    if ((r.right - r.left) & 1) return 1;
    POINT topLeft = {r.left, r.top};
    POINT bottomRight = {static_cast<int16_t>(r.right + 1), r.bottom};
    HWND parent = GetParent(control);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect gave
    // screen ones.
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    MoveWindow(control, topLeft.x, topLeft.y, static_cast<int16_t>(bottomRight.x - topLeft.x),
               static_cast<int16_t>(bottomRight.y - topLeft.y), FALSE);
    return 0;
}
