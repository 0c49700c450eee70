// The change-password dialog: checks the old password when one is stored, takes the new
// one twice and stores its encoded form at once.
#include "Frame.h"
#include "Password.h"
#include "Saver.h"
#include "ids.h"

// Drives the change-password dialog by enabling fields step by step. ChangeInit caches the control
// handles and loads the encoded password from the profile; whether that is empty decides if the
// old password is asked for. Notifications from the edit fields then open the later fields or the
// OK button, and ChangeOk checks, encodes and writes. The handles and the loaded password are
// shared by the whole file, so it serves one open dialog at a time.
WORD HelpStarted;

static const char PasswordNotSavedText[] =
    "The password could not be saved.\n\nMake sure that the settings file can be written and that the disk is "
    "not full, and then try again.";

static HWND OldEdit, NewEdit, RetypeEdit, OkButton, OldLabel, NewLabel, RetypeLabel;
// Holds the encoded form, never the typed text. Encoding works in place and keeps the length, so
// 20 characters and the terminator fit.
static char StoredPassword[21];

static BOOL PasswordStored(void) { return StoredPassword[0] != 0; }

static void EnableNewFields(BOOL enable) {
    EnableWindow(NewEdit, enable);
    EnableWindow(NewLabel, enable);
    EnableWindow(RetypeEdit, enable);
    EnableWindow(RetypeLabel, enable);
}

static BOOL ChangeInit(HWND hDlg) {
    OldEdit = GetDlgItem(hDlg, IDC_OLDPASSWORD);
    NewEdit = GetDlgItem(hDlg, IDC_NEWPASSWORD);
    RetypeEdit = GetDlgItem(hDlg, IDC_RETYPEPASSWORD);
    OkButton = GetDlgItem(hDlg, IDOK);
    OldLabel = GetDlgItem(hDlg, IDC_OLDLABEL);
    NewLabel = GetDlgItem(hDlg, IDC_NEWLABEL);
    RetypeLabel = GetDlgItem(hDlg, IDC_RETYPELABEL);
    // Posted, so the limits take effect as soon as the dialog's loop runs.
    PostMessage(OldEdit, EM_LIMITTEXT, 20, 0);
    PostMessage(NewEdit, EM_LIMITTEXT, 20, 0);
    PostMessage(RetypeEdit, EM_LIMITTEXT, 20, 0);
    GetPrivateProfileString(SaverTexts.PasswordSection, SaverTexts.PasswordKey, "", StoredPassword,
                            sizeof StoredPassword, SaverTexts.ProfileFile);
    if (PasswordStored()) {
        EnableNewFields(FALSE);
        SetFocus(OldEdit);
    } else {
        EnableWindow(OldEdit, FALSE);
        EnableWindow(OldLabel, FALSE);
        // Cancel becomes the default button while OK is disabled, so Enter does not point at a
        // dead button; NewFieldChanged moves the default to OK once something is typed.
        SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(OkButton, FALSE);
        SetFocus(NewEdit);
    }
    // FALSE tells the dialog manager to keep the focus set above; TRUE would let it choose the
    // control itself.
    return FALSE;
}

static void QuitHelpIfStarted(HWND hDlg) {
    if (HelpStarted) WinHelp(hDlg, SaverTexts.HelpFile, HELP_QUIT, 0);
}

// The size 21 is repeated here because a pointer does not carry it; it must stay equal to the size
// of the buffers in ChangeOk.
static void ClearTexts(char* a, char* b, char* c) {
    ClearPasswordBuffer(a, 21);
    ClearPasswordBuffer(b, 21);
    ClearPasswordBuffer(c, 21);
}

static BOOL ChangeOk(HWND hDlg) {
    char oldText[21], newText[21], retyped[21];
    GetDlgItemText(hDlg, IDC_OLDPASSWORD, oldText, sizeof oldText);
    GetDlgItemText(hDlg, IDC_NEWPASSWORD, newText, sizeof newText);
    GetDlgItemText(hDlg, IDC_RETYPEPASSWORD, retyped, sizeof retyped);

    if (PasswordStored()) {
        // The profile holds only the encoded form, so the typed text is encoded in place and the
        // two encoded forms are compared.
        EncodePassword(oldText);
        if (lstrcmpi(oldText, StoredPassword) != 0) {
            // Wiped before the message box, which is modal and would otherwise leave the plain
            // texts on the stack for as long as it is open.
            ClearTexts(oldText, newText, retyped);
            MessageBox(hDlg, SaverTexts.WrongOldText, SaverTexts.ChangeCaption, MB_ICONSTOP);
            SetDlgItemText(hDlg, IDC_NEWPASSWORD, "");
            SetDlgItemText(hDlg, IDC_RETYPEPASSWORD, "");
            SetDlgItemText(hDlg, IDC_OLDPASSWORD, "");
            SetFocus(OldEdit);
            return FALSE;
        }
    }
    // Ignoring case agrees with EncodePassword, which uppercases first: "Abc" and "aBC" match here
    // and are stored alike. Two empty fields match too; they store an empty string, which the next
    // ChangeInit takes as no password.
    if (lstrcmpi(newText, retyped) != 0) {
        ClearTexts(oldText, newText, retyped);
        MessageBox(hDlg, SaverTexts.MismatchText, SaverTexts.ChangeCaption, MB_ICONSTOP);
        SetDlgItemText(hDlg, IDC_NEWPASSWORD, "");
        SetDlgItemText(hDlg, IDC_RETYPEPASSWORD, "");
        SetFocus(NewEdit);
        return FALSE;
    }
    EncodePassword(newText);
    BOOL saved =
        WritePrivateProfileString(SaverTexts.PasswordSection, SaverTexts.PasswordKey, newText, SaverTexts.ProfileFile);
    // Runs whether or not the write succeeded. It clears only the local copies, so the edit fields
    // keep their text for another try.
    ClearTexts(oldText, newText, retyped);
    // A password that was not stored must never look set: the dialog stays open, with what
    // was typed, so that the user can try again or cancel.
    if (!saved) {
        MessageBox(hDlg, PasswordNotSavedText, SaverTitle, MB_ICONSTOP);
        return FALSE;
    }
    // EndDialog only marks the dialog as finished, so hDlg is still a valid window for the help
    // call below.
    EndDialog(hDlg, 1);
    ClearPasswordBuffer(StoredPassword, sizeof StoredPassword);
    QuitHelpIfStarted(hDlg);
    return TRUE;
}

static void OldFieldChanged(HWND hDlg) {
    char text[21];
    GetDlgItemText(hDlg, IDC_OLDPASSWORD, text, sizeof text);
    EnableNewFields(text[0] != 0);
    ClearPasswordBuffer(text, sizeof text);
}

static void NewFieldChanged(HWND hDlg) {
    // With a stored password, OK is enabled even when the new field is empty, which lets the user
    // remove the password.
    if (PasswordStored()) {
        EnableWindow(OkButton, TRUE);
        return;
    }
    char text[21];
    GetDlgItemText(hDlg, IDC_NEWPASSWORD, text, sizeof text);
    BOOL typed = text[0] != 0;
    ClearPasswordBuffer(text, sizeof text);
    SendMessage(hDlg, DM_SETDEFID, typed ? IDOK : IDCANCEL, 0);
    EnableWindow(OkButton, typed);
}

static void RequestHelp(HWND hDlg) {
    // The result is kept so that closing the dialog sends HELP_QUIT only if help was really
    // opened.
    HelpStarted = static_cast<WORD>(WinHelp(hDlg, SaverTexts.HelpFile, HELP_CONTEXT, 9000));
    if (!HelpStarted) MessageBox(hDlg, SaverTexts.HelpMemoryText, SaverTitle, MB_OK);
}

static BOOL ChangeCommand(HWND hDlg, WPARAM id) {
    switch (id) {
        case IDOK: return ChangeOk(hDlg);
        case IDCANCEL:
            EndDialog(hDlg, 0);
            ClearPasswordBuffer(StoredPassword, sizeof StoredPassword);
            QuitHelpIfStarted(hDlg);
            return FALSE;
        case IDC_OLDPASSWORD: OldFieldChanged(hDlg); return FALSE;
        case IDC_NEWPASSWORD: NewFieldChanged(hDlg); return FALSE;
        case IDC_PASSWORDHELP: RequestHelp(hDlg); return FALSE;
    }
    return FALSE;
}

BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) return ChangeInit(hDlg);
    if (message == WM_COMMAND) return ChangeCommand(hDlg, wParam);
    // SaverHelpMessage is 0 when its registration failed; without the first test, message 0 would
    // then open help.
    if (SaverHelpMessage && message == SaverHelpMessage) RequestHelp(hDlg);
    return FALSE;
}
