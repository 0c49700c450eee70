// Rectangle arithmetic. Rectangles are half-open: right and bottom lie outside.
#include <algorithm>

#include "winapi.h"

BOOL PtInRect(const RECT* rect, POINT point) {
    if (!rect) return FALSE;
    // A rectangle from 0 to 10 holds 9 but not 10, so rectangles that share an edge never both
    // hold a point.
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

void SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (rect) *rect = {left, top, right, bottom};
}

void OffsetRect(RECT* rect, int16_t dx, int16_t dy) {
    if (!rect) return;
    rect->left = static_cast<int16_t>(rect->left + dx);
    rect->right = static_cast<int16_t>(rect->right + dx);
    rect->top = static_cast<int16_t>(rect->top + dy);
    rect->bottom = static_cast<int16_t>(rect->bottom + dy);
}

void InflateRect(RECT* rect, int16_t dx, int16_t dy) {
    if (!rect) return;
    // A negative amount shrinks, and the sides may cross: 10 to 20 with dx = -6 becomes 16 to 14,
    // which IsRectEmpty takes as empty.
    rect->left = static_cast<int16_t>(rect->left - dx);
    rect->right = static_cast<int16_t>(rect->right + dx);
    rect->top = static_cast<int16_t>(rect->top - dy);
    rect->bottom = static_cast<int16_t>(rect->bottom + dy);
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
    if (!dest) return FALSE;
    if (!a || !b) {
        *dest = {0, 0, 0, 0};
        return FALSE;
    }
    // Built in a local first, so dest may be the same rectangle as a or b.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Rectangles that don't meet give crossed sides, such as left 20 and right 10; these become
    // all zeros.
    if (IsRectEmpty(&r)) r = {0, 0, 0, 0};
    *dest = r;
    return IsRectEmpty(dest) ? FALSE : TRUE;
}
