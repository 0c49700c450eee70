// The device contexts of windows: GetDC/ReleaseDC and BeginPaint/EndPaint hand a window's
// context out with a target that resolves the window, and take it back.
#include <memory>

#include "gdi/DcTable.h"
#include "user/WindowDcTarget.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

// A context for the window (the desktop for 0); 0 when the window does not exist.
HDC Acquire(HWND hwnd, bool wholeWindow) {
    WindowManager& wm = WindowManager::Get();
    if (hwnd == 0) hwnd = wm.Desktop();
    if (!wm.Find(hwnd)) return 0;
    return DcTable::Get().Acquire(std::make_unique<WindowDcTarget>(hwnd, wholeWindow));
}

// Only the window a context was given for takes it back.
bool Release(HWND hwnd, HDC handle) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return false;
    auto* target = dynamic_cast<const WindowDcTarget*>(dc->Destination());
    HWND owner = hwnd == 0 ? WindowManager::Get().Desktop() : hwnd;
    if (!target || target->Owner() != owner) return false;
    return DcTable::Get().Release(handle);
}

}  // namespace

HDC GetWindowDcInternal(HWND hwnd) { return Acquire(hwnd, true); }

}  // namespace platform

HDC GetDC(HWND hwnd) { return platform::Acquire(hwnd, false); }

int16_t ReleaseDC(HWND hwnd, HDC dc) { return platform::Release(hwnd, dc) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    platform::WindowManager& wm = platform::WindowManager::Get();
    platform::Window* w = wm.Find(hwnd);
    if (!w || !paint || wm.IsDesktop(hwnd)) return 0;
    if (w->framePending) {
        // The frame first, then the erase and the client: the classic order.
        w->framePending = false;
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        w = wm.Find(hwnd);
        if (!w) return 0;
    }
    RECT area = w->updatePending ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->updatePending && w->updateErase;
    auto target = std::make_unique<platform::WindowDcTarget>(hwnd, false);
    target->LimitTo(area);
    HDC dc = platform::DcTable::Get().Acquire(std::move(target));
    if (!dc) return 0;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = area;
    // The window is valid again from here on: what it draws now is what it paints.
    w->updatePending = false;
    w->updateErase = false;
    if (erase) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, dc, 0) == 0 ? TRUE : FALSE;
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint) platform::Release(hwnd, paint->hdc);
}
