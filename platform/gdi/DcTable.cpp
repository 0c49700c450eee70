#include "gdi/DcTable.h"

#include "gdi/GdiObjects.h"
#include "kernel/Current.h"
#include "kernel/LiveObjects.h"
#include "user/WindowManager.h"

namespace platform {

DcTable& DcTable::Get() { return Current<DcTable>::Get(); }

void Reselect(HGDIOBJ from, HGDIOBJ to) {
    if (GdiObject* o = GdiObjects::Get().Find(from)) --o->selected;
    if (GdiObject* o = GdiObjects::Get().Find(to)) ++o->selected;
}

HDC DcTable::Acquire(HWND hwnd, bool wholeWindow) {
    WindowManager& wm = WindowManager::Get();
    if (hwnd == 0) hwnd = wm.Desktop();
    if (!wm.Find(hwnd)) return 0;
    DeviceContext dc(hwnd, wholeWindow);
    dc.pen = GdiObjects::Get().Stock(BLACK_PEN);
    dc.brush = GdiObjects::Get().Stock(WHITE_BRUSH);
    dc.font = GdiObjects::Get().Stock(SYSTEM_FONT);
    Reselect(0, dc.pen);
    Reselect(0, dc.brush);
    Reselect(0, dc.font);
    HDC handle = table_.Add(std::move(dc));
    if (handle) ++Live().dcs;
    return handle;
}

bool DcTable::Release(HWND hwnd, HDC handle) {
    DeviceContext* dc = Find(handle);
    if (!dc) return false;
    HWND owner = hwnd == 0 ? WindowManager::Get().Desktop() : hwnd;
    if (dc->hwnd != owner) return false;
    Reselect(dc->pen, 0);
    Reselect(dc->brush, 0);
    Reselect(dc->font, 0);
    table_.Remove(handle);
    --Live().dcs;
    return true;
}

HDC GetWindowDcInternal(HWND hwnd) { return DcTable::Get().Acquire(hwnd, true); }

}  // namespace platform

using platform::DcTable;

HDC GetDC(HWND hwnd) { return DcTable::Get().Acquire(hwnd, false); }

int16_t ReleaseDC(HWND hwnd, HDC dc) { return DcTable::Get().Release(hwnd, dc) ? 1 : 0; }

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
    HDC dc = DcTable::Get().Acquire(hwnd, false);
    if (!dc) return 0;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    RECT area = w->updatePending ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->updatePending && w->updateErase;
    // The window is valid again from here on: what it draws now is what it paints.
    w->updatePending = false;
    w->updateErase = false;
    paint->rcPaint = area;
    DcTable::Get().Find(dc)->LimitTo(area);
    if (erase) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, dc, 0) == 0 ? TRUE : FALSE;
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint) DcTable::Get().Release(hwnd, paint->hdc);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    platform::DeviceContext* dc = DcTable::Get().Find(handle);
    platform::GdiObject* o = platform::GdiObjects::Get().Find(object);
    if (!dc || !o) return 0;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
        case platform::GdiObject::Pen: slot = &dc->pen; break;
        case platform::GdiObject::Brush: slot = &dc->brush; break;
        case platform::GdiObject::Font: slot = &dc->font; break;
        default: return 0;
    }
    HGDIOBJ previous = *slot;
    platform::Reselect(previous, object);
    *slot = object;
    return previous;
}
