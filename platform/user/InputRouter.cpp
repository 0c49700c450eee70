#include "user/InputRouter.h"

#include "user/Activation.h"
#include "user/Cursor.h"
#include "user/KeyState.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

// Hit-test codes that WM_SETCURSOR and the non-client mouse messages carry.
constexpr WORD kHitClient = 1;
constexpr WORD kHitCaption = 2;
constexpr WORD kHitBorder = 18;

constexpr uint16_t kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kButtonDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kButtonUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const InputEvent& event) {
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(event.timeMs), Cursor::Get().Position()};
    return msg;
}

bool Inside(const ScreenRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

void InputRouter::Route(const InputEvent& event, const InputEvent* typed, std::deque<InputMessage>& out) {
    switch (event.kind) {
        case InputEvent::MouseMove:
        case InputEvent::ButtonDown:
        case InputEvent::ButtonUp: RouteMouse(event, out); break;
        case InputEvent::KeyDown:
        case InputEvent::KeyUp: RouteKey(event, typed, out); break;
        case InputEvent::Char: {
            // A character with no key press before it (typed by an input method).
            HWND focus = Activation::Get().Focus();
            if (focus) out.push_back({Make(focus, WM_CHAR, event.ch, 1, event)});
            break;
        }
        case InputEvent::Untypable: RefuseCharacter(); break;
        case InputEvent::CloseRequest: RouteCloseRequest(event, out); break;
        case InputEvent::FocusLost: Activation::Get().LoseToDisplay(); break;
        case InputEvent::FocusGained: Activation::Get().RegainFromDisplay(); break;
        default: break;
    }
}

void InputRouter::RefuseCharacter() {
    // A window that takes characters (an edit, a password field) would have shown nothing
    // for it: the user hears that it was not taken, rather than find it dropped unseen.
    HWND focus = Activation::Get().Focus();
    if (focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS)) MessageBeep(0);
}

void InputRouter::RouteMouse(const InputEvent& event, std::deque<InputMessage>& out) {
    Cursor& cursor = Cursor::Get();
    WindowManager& wm = WindowManager::Get();
    cursor.MoveTo(event.x, event.y, false);
    POINT at = cursor.Position();
    int button = event.button >= 0 && event.button < 3 ? event.button : 0;
    if (event.kind == InputEvent::ButtonDown) KeyState::Get().Press(kButtonKeys[button]);
    if (event.kind == InputEvent::ButtonUp) KeyState::Get().Release(kButtonKeys[button]);

    HWND target = cursor.Capture() ? cursor.Capture() : wm.WindowFromPoint(at.x, at.y);
    if (!target) return;
    ScreenRect client = wm.ClientRectOnScreen(target);
    bool inClient = cursor.Capture() || Inside(client, at.x, at.y);
    WORD hit = kHitClient;
    if (!inClient) hit = at.y < client.top && at.y >= wm.WindowRectOnScreen(target).top + 1 ? kHitCaption : kHitBorder;
    UINT message = WM_MOUSEMOVE;
    if (event.kind == InputEvent::ButtonDown) message = kButtonDown[button];
    if (event.kind == InputEvent::ButtonUp) message = kButtonUp[button];

    // The cursor's shape is the window's business at every move and press.
    SendMessage(target, WM_SETCURSOR, target, MAKELONG(hit, static_cast<WORD>(message)));
    if (!wm.Find(target)) return;
    if (event.kind == InputEvent::ButtonDown && !cursor.Capture()) {
        HWND top = wm.TopLevelOf(target);
        if (top != Activation::Get().Active()) Activation::Get().Activate(top, true);
        if (!wm.Find(target)) return;
    }
    if (inClient) {
        LPARAM where = MAKELONG(static_cast<WORD>(at.x - client.left), static_cast<WORD>(at.y - client.top));
        out.push_back({Make(target, message, KeyState::Get().MouseFlags(), where, event)});
    } else {
        // The non-client messages follow the client ones at a fixed distance.
        UINT nonClient = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        out.push_back(
            {Make(target, nonClient, hit, MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)), event)});
    }
}

HWND InputRouter::KeyTarget() {
    Activation& activation = Activation::Get();
    // A key that reaches the task shows that the display gave it the keyboard back, even if
    // it did not say so.
    if (activation.LostToDisplay()) activation.RegainFromDisplay();
    return activation.Focus() ? activation.Focus() : activation.Active();
}

void InputRouter::RouteCloseRequest(const InputEvent& event, std::deque<InputMessage>& out) {
    // The window manager's close request is what a press of Alt+F4 asks of a window, and
    // usually that very press, which the window manager kept for itself: it reaches the
    // task as that press, for the window with the focus to answer.
    HWND target = KeyTarget();
    if (!target) return;
    constexpr uint32_t kAlt = 1u << 29, kReleased = 3u << 30;
    out.push_back({Make(target, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(1 | kAlt), event)});
    out.push_back({Make(target, WM_SYSKEYUP, VK_F4, static_cast<LPARAM>(1 | kAlt | kReleased), event)});
}

void InputRouter::RouteKey(const InputEvent& event, const InputEvent* typed, std::deque<InputMessage>& out) {
    KeyState& keys = KeyState::Get();
    bool down = event.kind == InputEvent::KeyDown;
    bool wasDown = keys.Down(event.vk);
    if (down)
        keys.Press(event.vk);
    else
        keys.Release(event.vk);
    bool alt = keys.Down(VK_MENU);

    HWND target = KeyTarget();
    HWND focus = Activation::Get().Focus();
    if (!target) return;
    // Alt combinations and F10 are the system's keys; so is every key when no window has
    // the focus.
    bool system = alt || event.vk == VK_F10 || !focus;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    uint32_t flags = 1;  // repeat count
    if (alt) flags |= 1u << 29;
    if (!down || wasDown || event.repeat) flags |= 1u << 30;
    if (!down) flags |= 1u << 31;
    InputMessage m{Make(target, message, event.vk, static_cast<LPARAM>(flags), event)};
    if (down && typed) {
        m.types = true;
        m.ch = typed->ch;
    }
    out.push_back(m);
}

}  // namespace platform
