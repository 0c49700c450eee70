// What the dialog manager does with a message that the dialog procedure left: the grey
// background, Close as Cancel, the focus kept across activation, the default button and
// the focus moves that WM_NEXTDLGCTL asks for. The rest is every window's default.
#include "user/DialogNavigation.h"
#include "user/DialogRecord.h"
#include "user/WindowManager.h"

using namespace platform;

namespace {

LRESULT EraseBackground(HWND dialog, HDC dc) {
    RECT client;
    GetClientRect(dialog, &client);
    // FillRect accepts a system colour index plus one in place of a brush; the one keeps index 0
    // apart from a null brush.
    FillRect(dc, &client, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return 1;
}

// Called on deactivation. Focus outside the dialog leaves the earlier saved control in place;
// clearing initialFocus means that coming back does not select the control's whole text again.
void SaveFocus(HWND dialog, DialogRecord& record) {
    HWND focus = GetFocus();
    if (focus && WindowManager::Get().IsAncestor(dialog, focus)) {
        record.focusSave = focus;
        record.initialFocus = false;
    }
}

void RestoreFocus(HWND dialog, DialogRecord& record) {
    WindowManager& wm = WindowManager::Get();
    HWND focus = GetFocus();
    if (focus && wm.IsAncestor(dialog, focus)) return;
    HWND target = record.focusSave;
    bool selectAll = record.initialFocus;
    // The saved control may have been destroyed, disabled or hidden since. The first tab stop then
    // takes its place and is entered afresh, with selectAll set.
    if (!target || !wm.IsAncestor(dialog, target) || !IsWindowEnabled(target) || !IsWindowVisible(target)) {
        target = DialogNavigation::FirstTabStop(dialog);
        selectAll = true;
    }
    // Cleared before the focus moves: the messages that a focus change sends can run the dialog's
    // own code, and the record goes away with the window.
    record.initialFocus = false;
    if (target) DialogNavigation::SetFocusTo(dialog, target, selectAll);
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // A nonzero low word of lParam means wParam is the control itself; otherwise wParam is a
    // direction, nonzero for the previous tab stop, counted from the current focus.
    HWND target = LOWORD(static_cast<DWORD>(lParam)) ? static_cast<HWND>(wParam)
                                                     : DialogNavigation::NextTabItem(dialog, GetFocus(), wParam != 0);
    if (target && WindowManager::Get().IsAncestor(dialog, target)) DialogNavigation::SetFocusTo(dialog, target, true);
    return 0;
}

}  // namespace

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while CreateWindowEx is still running, because DialogBuilder adds the record only
    // afterwards. Each case that uses it has to allow for that.
    DialogRecord* record = DialogTable::Get().Find(dialog);
    switch (message) {
        case WM_ERASEBKGND: return EraseBackground(dialog, wParam);
        case WM_CLOSE: {
            // Close is Cancel, unless a Cancel button is there and disabled.
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            // Posted in the form of a button click, so the dialog procedure handles Cancel after
            // WM_CLOSE has returned. Falling through to DefWindowProc instead would destroy the
            // window at once.
            if (!cancel || IsWindowEnabled(cancel))
                PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
            return 0;
        }
        case WM_ACTIVATE:
            if (!record) break;
            if (wParam != WA_INACTIVE)
                RestoreFocus(dialog, *record);
            else
                SaveFocus(dialog, *record);
            return 0;
        case WM_SETFOCUS:
            if (record) RestoreFocus(dialog, *record);
            return 0;
        // The id is in the low word and DC_HASDEFID in the high word; 0 means there is no default
        // button.
        case DM_GETDEFID: return record && record->defId ? MAKELONG(record->defId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            if (!record) return FALSE;
            record->defId = wParam;
            DialogNavigation::UpdateDefaultFrame(dialog, GetFocus());
            return TRUE;
        case WM_NEXTDLGCTL: return NextControl(dialog, wParam, lParam);
        case WM_GETFONT: return record ? record->font : 0;
        // Nothing to store: DialogBuilder puts the font in the record before it sends this
        // message, which is there for the dialog procedure to see.
        case WM_SETFONT: return 0;
        default: break;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}
