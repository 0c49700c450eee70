#include "user/ModalDialog.h"

#include "user/DialogBuilder.h"
#include "user/DialogClass.h"
#include "user/DialogRecord.h"
#include "user/MessageQueue.h"
#include "user/SystemControls.h"
#include "user/WindowManager.h"

namespace platform {

void ModalDialog::Loop(HWND dialog, int16_t filterCode) {
    WindowManager& wm = WindowManager::Get();
    MSG msg;
    for (;;) {
        DialogRecord* record = DialogTable::Get().Find(dialog);
        if (!record || record->ended || !wm.Find(dialog) || SessionEnding()) return;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // WM_QUIT ends the dialog and goes on to the loop outside it.
            if (!SessionEnding()) PostQuitMessage(static_cast<int16_t>(msg.wParam));
            return;
        }
        if (CallMsgFilter(&msg, filterCode)) continue;
        if (IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

int16_t ModalDialog::Run(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM initParam,
                         bool pixels, int16_t filterCode) {
    WindowManager& wm = WindowManager::Get();
    RegisterSystemControls();
    DialogClass::Register();
    if (owner && (!wm.Find(owner) || wm.IsDesktop(owner))) owner = 0;
    HWND ownerTop = owner ? wm.TopLevelOf(owner) : 0;

    HWND hwnd = DialogBuilder::Create(dialog, instance, owner, proc, initParam, pixels);
    if (!hwnd) return -1;
    DialogRecord* record = DialogTable::Get().Find(hwnd);
    HFONT font = record->font;
    bool disabledOwner = false;
    if (!record->ended) {
        // Shown before the owner is disabled: the owner loses the activation while its focus
        // is still in place, so a dialog owner keeps that control and gets it back at the end.
        if (wm.Find(hwnd) && !(wm.Find(hwnd)->style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOWNORMAL);
        if (ownerTop && wm.Find(ownerTop) && IsWindowEnabled(ownerTop)) {
            EnableWindow(ownerTop, FALSE);
            disabledOwner = true;
        }
        Loop(hwnd, filterCode);
    }
    record = DialogTable::Get().Find(hwnd);
    int16_t result = record && record->ended ? record->result : 0;
    // The owner is enabled before the dialog goes, so that the activation returns to it.
    if (disabledOwner && wm.Find(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (wm.Find(hwnd)) DestroyWindow(hwnd);
    DeleteObject(font);
    return result;
}

}  // namespace platform

using platform::DialogTable;

void EndDialog(HWND dialog, int16_t result) {
    platform::DialogRecord* record = DialogTable::Get().Find(dialog);
    if (!record) return;
    record->ended = true;
    record->result = result;
    // The loop may be waiting for a message; this one wakes it to see the end.
    PostMessage(dialog, WM_NULL, 0, 0);
}
