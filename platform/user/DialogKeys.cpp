// IsDialogMessage: the keyboard interface of a dialog. Tab and Shift+Tab walk the tab
// stops, the arrows walk a group, Enter presses the default button, Esc Cancel, letters
// and Alt+letters the controls they are the mnemonics of; the system keys become system
// commands. Everything else is left to the control with the focus.
#include "user/DialogNavigation.h"
#include "user/SystemKeys.h"
#include "user/WindowManager.h"

using platform::DialogNavigation;
using platform::WindowManager;

namespace {

bool ForDialog(HWND dialog, HWND hwnd) { return hwnd == dialog || WindowManager::Get().IsAncestor(dialog, hwnd); }

bool KeyDown(HWND dialog, const MSG& msg, UINT code) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg.wParam) {
        case VK_TAB: {
            if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
            HWND next = DialogNavigation::NextTabItem(dialog, GetFocus(), shift);
            if (next) DialogNavigation::SetFocusTo(dialog, next, true);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
            HWND focus = GetFocus();
            bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
            HWND next = focus ? DialogNavigation::NextGroupItem(dialog, focus, back) : 0;
            if (next && next != focus) DialogNavigation::SetFocusTo(dialog, next, true);
            return true;
        }
        case VK_RETURN:
            if (code & DLGC_WANTALLKEYS) return false;
            DialogNavigation::Command(dialog, DialogNavigation::EnterId(dialog));
            return true;
        case VK_ESCAPE:
            if (GetKeyState(VK_CONTROL) < 0) return platform::SystemKeys::Handle(msg);
            if (code & DLGC_WANTALLKEYS) return false;
            DialogNavigation::Command(dialog, IDCANCEL);
            return true;
        default: return false;
    }
}

bool Mnemonic(HWND dialog, uint8_t ch) {
    HWND target = DialogNavigation::MnemonicTarget(dialog, ch);
    if (!target) return false;
    DialogNavigation::Activate(dialog, target);
    return true;
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    WindowManager& wm = WindowManager::Get();
    if (!msg || !wm.Find(dialog) || !ForDialog(dialog, msg->hwnd)) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
        msg->message != WM_SYSCHAR)
        return FALSE;
    UINT code = msg->hwnd != dialog ? DialogNavigation::CodeOf(msg->hwnd) : 0;
    switch (msg->message) {
        case WM_KEYDOWN: return KeyDown(dialog, *msg, code) ? TRUE : FALSE;
        case WM_SYSKEYDOWN:
            if (platform::SystemKeys::Handle(*msg)) return TRUE;
            // A key without Alt while no control has the focus: the dialog's keys still work.
            if (!(msg->lParam & (1L << 29))) return KeyDown(dialog, *msg, code) ? TRUE : FALSE;
            return FALSE;
        case WM_SYSCHAR:
            // Alt+Space opens the system menu; Alt+letter is a mnemonic, and swallowed when
            // nothing has it.
            if (platform::SystemKeys::Handle(*msg)) return TRUE;
            Mnemonic(dialog, static_cast<uint8_t>(msg->wParam));
            return TRUE;
        case WM_CHAR:
            if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return FALSE;
            return Mnemonic(dialog, static_cast<uint8_t>(msg->wParam)) ? TRUE : FALSE;
        default: return FALSE;
    }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return DialogNavigation::NextTabItem(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    return DialogNavigation::NextGroupItem(dialog, control, previous != FALSE);
}
