// MessageBox: a small dialog of the platform's own, centred on the screen (on the monitor
// holding the pointer when there are several), run modally with MSGF_MESSAGEBOX for the
// message filters.
#include "gdi/FontResolver.h"
#include "kernel/TaskState.h"
#include "user/MessageBoxLayout.h"
#include "user/ModalDialog.h"
#include "user/MonitorPlacement.h"
#include "user/SystemIcons.h"

using platform::MessageBoxLayout;

namespace {

BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            if (lParam) SendDlgItemMessage(box, MessageBoxLayout::kIconId, STM_SETICON, static_cast<WPARAM>(lParam), 0);
            RECT r;
            GetWindowRect(box, &r);
            int16_t width = static_cast<int16_t>(r.right - r.left), height = static_cast<int16_t>(r.bottom - r.top);
            MoveWindow(box, static_cast<int16_t>((GetSystemMetrics(SM_CXSCREEN) - width) / 2),
                       static_cast<int16_t>((GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height, FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            // Esc and Close in a box without Cancel count as OK.
            if (wParam == IDOK)
                EndDialog(box, IDOK);
            else if (wParam == IDCANCEL)
                EndDialog(box, GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDOK);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // Measured against the monitor it will be shown on, so a long text wraps within it.
    platform::ScreenRect monitor = platform::PointersMonitor();
    // Laid out in the face the dialog manager gives a dialog without a font of its own.
    std::shared_ptr<platform::FontFace> face = platform::FontResolver::Shared().ResolvePoints(
        "MS Sans Serif", 8, platform::kFontWeightBold, platform::BoldBy::Overstrike);
    platform::DialogTemplate dialog = MessageBoxLayout::Build(*face, text ? text : "", caption ? caption : "Error",
                                                              type, monitor.right - monitor.left);
    WORD icon = MessageBoxLayout::IconOf(type);
    LPARAM iconHandle = icon ? static_cast<LPARAM>(platform::SystemIcon(icon)) : 0;
    int16_t result = platform::ModalDialog::Run(dialog, platform::TaskState::Get().instance, owner, MessageBoxProc,
                                                iconHandle, true, MSGF_MESSAGEBOX);
    return result < 0 ? 0 : result;
}
