// Making, showing, moving and destroying windows.
#include <algorithm>

#include "gdi/FigureRun.h"
#include "gdi/Raster.h"
#include "kernel/FarPointers.h"
#include "kernel/FaultInjection.h"
#include "kernel/LiveObjects.h"
#include "user/Activation.h"
#include "user/ClassTable.h"
#include "user/Compositor.h"
#include "user/Cursor.h"
#include "user/MonitorPlacement.h"
#include "user/NonClient.h"
#include "user/Timers.h"
#include "user/UpdateArea.h"
#include "user/WindowManager.h"

using namespace platform;

namespace {

// A top-level window's surface, starting as the picture under it. It holds no more of the
// window than the screen could show, from the window's top-left corner: a window made far
// larger than the screen costs no more memory than the screen does.
Pixels SurfaceFor(HWND hwnd) {
    ScreenRect r = WindowManager::Get().WindowRectOnScreen(hwnd);
    r.right = std::min(r.right, r.left + Compositor::Get().Width());
    r.bottom = std::min(r.bottom, r.top + Compositor::Get().Height());
    return Compositor::Get().TakeUnder(r);
}

void SendSizeAndMove(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    RECT client = wm.ClientRect(hwnd);
    SendMessage(hwnd, WM_SIZE, 0, MAKELONG(client.right, client.bottom));
    ScreenRect onScreen = wm.ClientRectOnScreen(hwnd);
    if (Window* w = wm.Find(hwnd); w && w->IsChild()) {
        ScreenRect parent = wm.ClientRectOnScreen(w->parent);
        onScreen.left -= parent.left;
        onScreen.top -= parent.top;
    }
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(onScreen.left), static_cast<WORD>(onScreen.top)));
}

// A window with a frame draws it when it appears and when its size changes.
void PaintFrame(HWND hwnd) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return;
    FrameInsets in = NonClientInsets(w->style, w->exStyle);
    if (in.left || in.top || in.right || in.bottom) SendMessage(hwnd, WM_NCPAINT, 0, 0);
}

// Takes the window off the screen without a word to it: the start of hiding and of
// destruction alike.
void TakeOffScreen(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    bool wasShowing = wm.IsShowing(hwnd);
    w->style &= ~WS_VISIBLE;
    wm.GeometryChanged();
    if (!wasShowing) return;
    Compositor::Get().Dirty(wm.WindowRectOnScreen(hwnd));
    InvalidateUnder(hwnd);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                    int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowManager& wm = WindowManager::Get();
    if (Faults().failCreateWindow) return 0;
    const WindowClass* cls = ClassTable::Get().Find(className, instance);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (parent && !wm.Find(parent)) return 0;
    if (child && (!parent || wm.IsDesktop(parent))) return 0;

    Window w;
    w.cls = *cls;
    w.style = style & ~WS_VISIBLE;  // shown after WM_CREATE, as ShowWindow would
    w.exStyle = exStyle;
    w.instance = instance;
    if (child) {
        w.parent = parent;
        w.id = menu;
    } else if (parent && !wm.IsDesktop(parent)) {
        w.owner = wm.TopLevelOf(parent);
    }
    if (windowName && !IS_INTRESOURCE(windowName)) w.text = windowName;
    int screenW = Compositor::Get().Width(), screenH = Compositor::Get().Height();
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = static_cast<int16_t>(screenW * 3 / 4);
        height = static_cast<int16_t>(screenH * 3 / 4);
    }
    width = std::max<int16_t>(width, 0);
    height = std::max<int16_t>(height, 0);
    w.rect = {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    if (!child) w.rect = PlaceOnPointersMonitor(w.rect);
    w.extra.assign(static_cast<size_t>(cls->windowExtra), 0);

    HWND hwnd = wm.Add(std::move(w));
    if (!hwnd) return 0;
    ++Live().windows;
    if (child) {
        wm.Find(parent)->children.push_back(hwnd);  // new children go under their siblings
    } else {
        // A new top-level window starts with the picture that is under it, so what it
        // does not paint shows the old screen.
        wm.Find(hwnd)->surface = std::make_unique<Pixels>(SurfaceFor(hwnd));
        wm.InsertTopLevel(hwnd);
    }

    CREATESTRUCT cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    LRESULT created = 0;
    {
        ScopedFarPointer record(&cs);
        if (SendMessage(hwnd, WM_NCCREATE, 0, record.Token()) != 0 && wm.Find(hwnd))
            created = SendMessage(hwnd, WM_CREATE, 0, record.Token()) == -1 ? 0 : 1;
    }
    if (!created || !wm.Find(hwnd)) {
        DestroyWindow(hwnd);
        return 0;
    }
    SendSizeAndMove(hwnd);
    if ((style & WS_VISIBLE) && wm.Find(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return wm.Find(hwnd) ? hwnd : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y, int16_t width, int16_t height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || wm.IsDesktop(hwnd) || w->destroying) return FALSE;
    w->destroying = true;

    // Owned windows go first, then the window leaves the screen and hands on activation.
    std::vector<HWND> owned;
    for (HWND top : wm.TopLevels())
        if (Window* o = wm.Find(top); o && o->owner == hwnd) owned.push_back(top);
    for (HWND o : owned) DestroyWindow(o);
    TakeOffScreen(hwnd);
    Activation::Get().Leaving(hwnd);
    Activation::Get().Left(hwnd);
    if (Cursor::Get().Capture() && (Cursor::Get().Capture() == hwnd || wm.IsAncestor(hwnd, Cursor::Get().Capture())))
        Cursor::Get().ReleaseCapture();

    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (Window* still = wm.Find(hwnd)) {
        std::vector<HWND> children = still->children;
        for (HWND c : children) DestroyWindow(c);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    Timers::Get().WindowDestroyed(hwnd);
    FlushPendingDrawing();  // before the surface that figures may be held for goes
    wm.Remove(hwnd);
    --Live().windows;
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int16_t command) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || wm.IsDesktop(hwnd)) return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!was) return FALSE;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        Activation::Get().Leaving(hwnd);
        TakeOffScreen(hwnd);
        Activation::Get().Left(hwnd);
        return TRUE;
    }
    if (!was) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        w = wm.Find(hwnd);
        if (!w) return FALSE;
        w->style |= WS_VISIBLE;
        wm.GeometryChanged();
        InvalidateWindow(hwnd, nullptr, true);
        if (wm.IsShowing(hwnd)) Compositor::Get().Dirty(wm.WindowRectOnScreen(hwnd));
        PaintFrame(hwnd);
        w = wm.Find(hwnd);
        if (!w) return FALSE;
    }
    bool activates = !w->IsChild() && command != SW_SHOWNOACTIVATE && !(w->style & WS_DISABLED);
    if (activates) Activation::Get().Activate(hwnd);
    return was ? TRUE : FALSE;
}

void MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || wm.IsDesktop(hwnd)) return;
    bool showing = wm.IsShowing(hwnd);
    if (showing) {
        Compositor::Get().Dirty(wm.WindowRectOnScreen(hwnd));
        if (repaint) InvalidateUnder(hwnd);
    }
    width = std::max<int16_t>(width, 0);
    height = std::max<int16_t>(height, 0);
    bool resized = width != w->rect.right - w->rect.left || height != w->rect.bottom - w->rect.top;
    w->rect = {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    if (!w->IsChild()) w->rect = PlaceOnPointersMonitor(w->rect);
    if (w->surface && resized) {
        // What the window drew stays where it was in it; the new part shows what is under.
        Pixels grown = SurfaceFor(hwnd);
        raster::Blit(grown, 0, 0, *w->surface, {0, 0, w->surface->width, w->surface->height},
                     {0, 0, grown.width, grown.height});
        *w->surface = std::move(grown);
    }
    wm.GeometryChanged();
    if (showing) Compositor::Get().Dirty(wm.WindowRectOnScreen(hwnd));
    if (repaint || resized) InvalidateWindow(hwnd, nullptr, true);
    if (resized) PaintFrame(hwnd);
    SendSizeAndMove(hwnd);
}
