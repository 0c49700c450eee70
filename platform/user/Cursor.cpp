/*
 * Tracks the mouse cursor for the task and passes changes to the driver. Changes of shape and of
 * the show count both end in Apply, which compares the wanted visibility with what the driver was
 * last told and calls it only on a difference. Positions go through MoveTo, which clamps to the
 * Compositor's size, so the Compositor must have its size before Start runs or the position
 * becomes 0,0.
 */
#include "user/Cursor.h"

#include <algorithm>

#include "kernel/Current.h"
#include "kernel/LiveObjects.h"
#include "kernel/TaskState.h"
#include "user/Compositor.h"
#include "user/WindowManager.h"

namespace platform {

Cursor& Cursor::Get() { return Current<Cursor>::Get(); }

void Cursor::Start(Driver& driver) {
    int x = 0, y = 0;
    driver.InitialCursorPos(x, y);
    MoveTo(x, y, false);
}

void Cursor::MoveTo(int x, int y, bool tellDriver) {
    Compositor& screen = Compositor::Get();
    // The inner max keeps the upper bound from dropping below 0 on a screen with no size yet,
    // where clamp would be undefined.
    x = std::clamp(x, 0, std::max(screen.Width() - 1, 0));
    y = std::clamp(y, 0, std::max(screen.Height() - 1, 0));
    position_ = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (tellDriver) CurrentDriver().SetCursorPos(x, y);
}

void Cursor::Apply() {
    bool show = showCount_ >= 0 && shape_ != 0;
    // With no task running shown_ keeps its old value, so a later call still sees the difference
    // and sends it.
    if (show == shown_ || !TaskRunning()) return;
    shown_ = show;
    CurrentDriver().ShowCursor(show);
}

HCURSOR Cursor::SetShape(HCURSOR shape) {
    HCURSOR previous = shape_;
    shape_ = shape;
    Apply();
    return previous;
}

int16_t Cursor::Show(bool show) {
    // The count nests: two hides from 0 give -2, and it takes two shows to reach 0 and visibility
    // again.
    showCount_ = static_cast<int16_t>(showCount_ + (show ? 1 : -1));
    Apply();
    return showCount_;
}

HWND Cursor::SetCapture(HWND hwnd) {
    HWND previous = capture_;
    if (!WindowManager::Get().Find(hwnd) || WindowManager::Get().IsDesktop(hwnd)) return previous;
    // Counted only when going from no capture to some, so handing capture from window to window
    // still matches the single decrement in ReleaseCapture.
    if (!capture_) ++Live().captures;
    capture_ = hwnd;
    return previous;
}

void Cursor::ReleaseCapture() {
    if (!capture_) return;
    capture_ = 0;
    --Live().captures;
}

}  // namespace platform

using platform::Cursor;

void GetCursorPos(POINT* point) {
    if (point) *point = Cursor::Get().Position();
}

void SetCursorPos(int16_t x, int16_t y) { Cursor::Get().MoveTo(x, y, true); }

HCURSOR SetCursor(HCURSOR cursor) { return Cursor::Get().SetShape(cursor); }

int16_t ShowCursor(BOOL show) { return Cursor::Get().Show(show != FALSE); }

HWND SetCapture(HWND hwnd) { return Cursor::Get().SetCapture(hwnd); }

void ReleaseCapture(void) { Cursor::Get().ReleaseCapture(); }

HWND GetCapture(void) { return Cursor::Get().Capture(); }

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // The module has no cursor resources; the system's cursors all exist.
    if (instance != 0 || !IS_INTRESOURCE(name)) return 0;
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id < 32512 || id > 32650) return 0;
    // Id 32512 gives 0x6001 and 32513 gives 0x6002.
    return static_cast<HCURSOR>(platform::kSystemCursorBase + (id - 32512));
}
