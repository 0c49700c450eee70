// The unlock dialog: asks for the screen-saver password before the saver ends, and the
// wrong-password box that answers a wrong one.
#include "Frame.h"
#include "Password.h"
#include "Saver.h"
#include "ids.h"

// Asks for the password once per dialog and reports through the dialog result: 1 for a match, 0
// for a cancel or a wrong entry, which VerifyUnlock turns into its answer. A wrong entry first
// opens a second modal box, then closes the dialog. The two flags here tell the dialog procedures
// when a loss of activation belongs to that box opening or closing and when it should be held
// back.
WORD InvalidBoxShowing;
WORD InvalidBoxDismissed;

static void CentreOnScreen(HWND hDlg) {
    RECT r;
    GetWindowRect(hDlg, &r);
    // Half the screen minus half the dialog: on a 640 wide screen a 200 wide dialog gets 320 - 100
    // = 220.
    int16_t x = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2 + (r.left - r.right) / 2);
    int16_t y = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2 + (r.top - r.bottom) / 2);
    MoveWindow(hDlg, x, y, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), FALSE);
}

static BOOL UnlockInit(HWND hDlg) {
    SendDlgItemMessage(hDlg, IDC_BOXICON, STM_SETICON, LoadIcon(NULL, IDI_EXCLAMATION), 0);
    SetWindowText(hDlg, SaverTitle);
    CentreOnScreen(hDlg);
    PostMessage(GetDlgItem(hDlg, IDC_PASSWORD), EM_LIMITTEXT, 20, 0);
    ShowWindow(hDlg, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    return TRUE;
}

static void UnlockEnd(HWND hDlg) {
    // TRUE drops the window's modified copy of the system menu, and with it the greyed Close item
    // from UnlockInit.
    GetSystemMenu(hDlg, TRUE);
    EndDialog(hDlg, 0);
}

static void ShowInvalidBox(HWND hDlg) {
    // Raised before the box opens, because its opening deactivates this dialog, and DLGGETPASSWORD
    // lets that through only while the flag is set. It is lowered again even if no box could be
    // made.
    InvalidBoxShowing = 1;
    HINSTANCE instance = GetWindowWord(hDlg, GWW_HINSTANCE);
    FARPROC boxProc = MakeProcInstance(reinterpret_cast<FARPROC>(DLGINVALIDPASSWORD), instance);
    if (boxProc) {
        DialogBox(instance, MAKEINTRESOURCE(IDD_INVALIDPASSWORD), hDlg, boxProc);
        FreeProcInstance(boxProc);
    }
    InvalidBoxShowing = 0;
}

static BOOL UnlockCheck(HWND hDlg) {
    char typed[21];
    char stored[21];
    GetDlgItemText(hDlg, IDC_PASSWORD, typed, sizeof typed);
    GetPrivateProfileString(SaverTexts.PasswordSection, SaverTexts.PasswordKey, "", stored, sizeof stored,
                            SaverTexts.ProfileFile);
    EncodePassword(typed);
    BOOL match = lstrcmpi(stored, typed) == 0;
    // Both buffers are wiped before either outcome, so neither stays in memory while the
    // wrong-password box waits.
    ClearPasswordBuffer(typed, sizeof typed);
    ClearPasswordBuffer(stored, sizeof stored);
    if (match) {
        EndDialog(hDlg, 1);
        return TRUE;
    }
    ShowInvalidBox(hDlg);
    UnlockEnd(hDlg);
    return FALSE;
}

// TRUE marks a command as handled, which keeps the default processing from closing the dialog or
// switching to another task.
static BOOL UnlockSysCommand(WPARAM command) {
    switch (command) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW: return InvalidBoxShowing == 0;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY: return TRUE;
    }
    return FALSE;
}

BOOL DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE: return wParam == 0 && InvalidBoxShowing == 0;
        case WM_INITDIALOG: return UnlockInit(hDlg);
        case WM_COMMAND:
            if (wParam == IDOK) return UnlockCheck(hDlg);
            if (wParam == IDCANCEL) UnlockEnd(hDlg);
            return FALSE;
        case WM_SYSCOMMAND: return UnlockSysCommand(wParam);
    }
    return FALSE;
}

BOOL DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_NCACTIVATE: return wParam == 0 && InvalidBoxDismissed == 0;
        case WM_INITDIALOG:
            // The flag is still 1 from the previous showing and must be cleared for the new box to
            // hold its activation.
            InvalidBoxDismissed = 0;
            SendDlgItemMessage(hDlg, IDC_BOXICON, STM_SETICON, LoadIcon(NULL, IDI_HAND), 0);
            ShowWindow(hDlg, SW_SHOWNORMAL);
            SetWindowText(hDlg, SaverTitle);
            return TRUE;
        case WM_COMMAND:
            // Set before EndDialog so that the deactivation that comes with closing is no longer
            // held back.
            InvalidBoxDismissed = 1;
            EndDialog(hDlg, 1);
            return TRUE;
        case WM_SYSCOMMAND:
            return wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW || wParam == SC_TASKLIST || wParam == SC_HOTKEY;
    }
    return FALSE;
}
