/*
 * Maps a keyboard message to an SC_ command and delivers it as WM_SYSCOMMAND before Handle
 * returns. Its result tells the caller whether the key was used up here.
 */
#include "user/SystemKeys.h"

#include "user/Activation.h"
#include "user/SystemMenu.h"
#include "user/WindowManager.h"

namespace platform {

UINT SystemKeys::CommandOf(const MSG& msg) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg.message) {
        case WM_SYSKEYDOWN:
            // Without Alt (bit 29) it is a key pressed while no window has the focus.
            if (!(msg.lParam & (1L << 29))) return msg.wParam == VK_ESCAPE && ctrl ? SC_TASKLIST : 0;
            if (msg.wParam == VK_F4) return SC_CLOSE;
            // Ctrl is tested before Shift, so with both held the answer is SC_TASKLIST.
            if (msg.wParam == VK_ESCAPE) return ctrl ? SC_TASKLIST : shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
            return 0;
        case WM_KEYDOWN: return msg.wParam == VK_ESCAPE && ctrl ? SC_TASKLIST : 0;
        case WM_SYSCHAR: return msg.wParam == ' ' ? SC_KEYMENU : 0;
        default: return 0;
    }
}

bool SystemKeys::Handle(const MSG& msg) {
    UINT command = CommandOf(msg);
    if (!command) return false;
    WindowManager& wm = WindowManager::Get();
    HWND target = Activation::Get().Active();
    if (!wm.Find(target)) target = wm.TopLevelOf(msg.hwnd);
    // With no window left to take the command, the key still counts as handled though nothing is
    // sent.
    if (!wm.Find(target)) return true;
    if (command == SC_CLOSE && !SystemMenu::Get().CloseEnabled(target)) return true;
    // For SC_KEYMENU lParam carries the typed character, a space; the other commands carry 0.
    SendMessage(target, WM_SYSCOMMAND, static_cast<WPARAM>(command), command == SC_KEYMENU ? ' ' : 0);
    return true;
}

}  // namespace platform
