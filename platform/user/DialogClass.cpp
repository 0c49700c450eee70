#include "user/DialogClass.h"

#include "user/ClassTable.h"
#include "user/DialogRecord.h"

namespace platform {

void DialogClass::Register() {
    if (ClassTable::Get().Find(kName, 0)) return;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = Proc;
    wc.cbWndExtra = 30;  // DLGWINDOWEXTRA, the classic room for the dialog manager's words
    wc.lpszClassName = kName;
    ClassTable::Get().Register(wc, true);
}

LRESULT DialogClass::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRecord* record = DialogTable::Get().Find(hwnd);
    if (record && record->proc) {
        DLGPROC proc = record->proc;
        BOOL handled = proc(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            DefDlgProc(hwnd, message, wParam, lParam);
            DialogTable::Get().Remove(hwnd);
            return 0;
        }
        // A handled message gets no default; the answer is the procedure's own word.
        if (handled) return handled;
    }
    LRESULT result = DefDlgProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) DialogTable::Get().Remove(hwnd);
    return result;
}

}  // namespace platform
