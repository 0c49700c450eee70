#include "user/SystemControls.h"

#include "gdi/GdiObjects.h"
#include "user/ButtonControl.h"
#include "user/ClassTable.h"
#include "user/EditControl.h"
#include "user/StaticControl.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

void RegisterOne(LPCSTR name, WNDPROC proc) {
    if (ClassTable::Get().Find(name, 0)) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    // No class background: each control paints all of its client area itself.
    ClassTable::Get().Register(wc, /*system=*/true);
}

}  // namespace

void RegisterSystemControls() {
    RegisterOne("button", ButtonControl::Proc);
    RegisterOne("edit", EditControl::Proc);
    RegisterOne("static", StaticControl::Proc);
}

void NotifyParent(HWND control, WORD code) {
    Window* w = WindowManager::Get().Find(control);
    if (!w || !w->IsChild() || !w->parent) return;
    SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(control, code));
}

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FillFace(HDC dc, const RECT& rect) {
    // A system colour index plus one stands for that colour's brush, as class brushes do.
    FillRect(dc, &rect, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

void FrameColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawFocusFrame(HDC dc, const RECT& rect) {
    // Every other pixel, so that the frame reads as dotted whatever lies under it.
    for (int x = rect.left; x < rect.right; x += 2) {
        SetPixel(dc, static_cast<int16_t>(x), rect.top, RGB(0, 0, 0));
        SetPixel(dc, static_cast<int16_t>(x), static_cast<int16_t>(rect.bottom - 1), RGB(0, 0, 0));
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        SetPixel(dc, rect.left, static_cast<int16_t>(y), RGB(0, 0, 0));
        SetPixel(dc, static_cast<int16_t>(rect.right - 1), static_cast<int16_t>(y), RGB(0, 0, 0));
    }
}

HFONT ControlFont(HFONT chosen) {
    GdiObject* o = GdiObjects::Get().Find(chosen);
    if (o && o->kind == GdiObject::Font) return chosen;
    return GdiObjects::Get().Stock(SYSTEM_FONT);
}

}  // namespace platform
