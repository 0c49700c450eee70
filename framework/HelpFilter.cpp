// The help key filter: F1 pressed in a dialog of the program becomes the saver help
// message, posted to the first window upwards from the key's window that is no child.
#include "Frame.h"

LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return DefHookProc(code, wParam, lParam, &PreviousMessageFilter);
    if (code > 0) return 0;  // a loop other than a dialog box's: nothing reaches later filters

    const MSG* msg = static_cast<const MSG*>(PtrFromLParam(lParam));
    if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_F1)
        return DefHookProc(code, wParam, lParam, &PreviousMessageFilter);

    HWND target = msg->hwnd;
    while (target && (GetWindowLong(target, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetWindowWord(target, GWW_HWNDPARENT);
        if (!parent) break;
        target = parent;
    }
    if (target) PostMessage(target, SaverHelpMessage, 0, 0);
    return 1;
}
