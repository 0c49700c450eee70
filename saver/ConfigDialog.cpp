// The configuration dialog: shows the six settings, bounds and writes them on OK, switches
// protection, opens the change-password dialog and the About box.
#include "Frame.h"
#include "Password.h"
#include "Saver.h"
#include "ids.h"

static HWND SetPasswordButton;
static HWND OkButton;

static const char AboutCaption[] = "About Ruvadidav";
static const char AboutText[] =
    "This screen saver is free!  Give it to all your friends!  If you like it, please support "
    "the future work of the Ruvadidav Project with a contribution sent to the postal address "
    "shown in this dialog, and e-mail us your comments, ideas or criticism.\n\n"
    "The Ruvadidav Project, ruvadidav@example.org";
static const char AboutSound[] = "MIRTHOX";
static const char HelpPlaceholder[] = "Insert your call to WinHelp() here.";
static const char SettingsNotSavedText[] =
    "The settings could not be saved.\n\nMake sure that the settings file can be written and that the disk is "
    "not full, and then try again, or choose Cancel.";

static BOOL ConfigInit(HWND hDlg) {
    LoadSaverTexts();
    LoadSaverSettings();
    // The dialog treats the protection flag as on or off, so that a stored value of 2 or
    // more can be switched off too.
    SaverSettings.PWProtected = SaverSettings.PWProtected ? 1 : 0;
    SetDlgItemInt(hDlg, IDC_SPEED, SaverSettings.Speed, FALSE);
    SetDlgItemInt(hDlg, IDC_MAXSIZE, static_cast<UINT>(SaverSettings.MaxSize), FALSE);
    SetDlgItemInt(hDlg, IDC_MINSIZE, static_cast<UINT>(SaverSettings.MinSize), FALSE);
    SetDlgItemInt(hDlg, IDC_CLEARAFTER, static_cast<UINT>(SaverSettings.ClearAfter), FALSE);
    SendDlgItemMessage(hDlg, IDC_SCREENCLEARATSTART, BM_SETCHECK, SaverSettings.ScreenClearAtStart ? 1 : 0, 0);
    SendDlgItemMessage(hDlg, IDC_PWPROTECTED, BM_SETCHECK, SaverSettings.PWProtected, 0);
    SetPasswordButton = GetDlgItem(hDlg, IDC_SETPASSWORD);
    EnableWindow(SetPasswordButton, static_cast<BOOL>(SaverSettings.PWProtected));
    OkButton = GetDlgItem(hDlg, IDOK);
    return TRUE;
}

static BOOL ConfigOk(HWND hDlg) {
    SAVERSETTINGS& s = SaverSettings;
    s.Speed = GetDlgItemInt(hDlg, IDC_SPEED, NULL, FALSE);
    s.MaxSize = static_cast<int16_t>(GetDlgItemInt(hDlg, IDC_MAXSIZE, NULL, FALSE));
    s.MinSize = static_cast<int16_t>(GetDlgItemInt(hDlg, IDC_MINSIZE, NULL, FALSE));
    s.ClearAfter = static_cast<int16_t>(GetDlgItemInt(hDlg, IDC_CLEARAFTER, NULL, FALSE));
    s.ScreenClearAtStart = IsDlgButtonChecked(hDlg, IDC_SCREENCLEARATSTART);
    s.PWProtected = IsDlgButtonChecked(hDlg, IDC_PWPROTECTED);

    // The dialog keeps the sizes to 125, below what the loader accepts.
    BoundSaverSettings(125);

    LPCSTR section = SaverTexts.SectionName;
    BOOL saved = WriteSettingValue(section, "Speed", s.Speed) &&
                 WriteSettingValue(section, "MaxSize", static_cast<WORD>(s.MaxSize)) &&
                 WriteSettingValue(section, "MinSize", static_cast<WORD>(s.MinSize)) &&
                 WriteSettingValue(section, "ClearAfter", static_cast<WORD>(s.ClearAfter)) &&
                 WriteSettingValue(section, "ScreenClearAtStart", s.ScreenClearAtStart) &&
                 WriteSettingValue(section, SaverTexts.ProtectedKey, s.PWProtected);
    // Settings that were not stored must not look stored: the dialog stays, and Cancel is
    // still there.
    if (!saved) {
        MessageBox(hDlg, SettingsNotSavedText, SaverTitle, MB_ICONSTOP);
        return TRUE;
    }
    EndDialog(hDlg, TRUE);
    return TRUE;
}

// The sound starts only once the box is closed.
static void ConfigAbout(HWND hDlg) {
    MessageBox(hDlg, AboutText, AboutCaption, MB_OK | MB_ICONINFORMATION);
    sndPlaySound(AboutSound, SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
}

// The check box has already changed its own mark; the working flag follows it.
static void ConfigToggleProtection(HWND hDlg) {
    SaverSettings.PWProtected = SaverSettings.PWProtected ? 0 : 1;
    CheckDlgButton(hDlg, IDC_PWPROTECTED, SaverSettings.PWProtected);
    EnableWindow(SetPasswordButton, static_cast<BOOL>(SaverSettings.PWProtected));
}

static void ConfigChangePassword(HWND hDlg) {
    FARPROC dialogProc = MakeProcInstance(reinterpret_cast<FARPROC>(DLGCHANGEPASSWORD), hMainInstance);
    if (!dialogProc) return;
    DialogBox(hMainInstance, MAKEINTRESOURCE(IDD_CHANGEPASSWORD), hDlg, dialogProc);
    FreeProcInstance(dialogProc);
    SendMessage(hDlg, WM_NEXTDLGCTL, OkButton, 1);
}

static BOOL ConfigCommand(HWND hDlg, WPARAM id) {
    switch (id) {
        case IDOK: return ConfigOk(hDlg);
        case IDCANCEL: EndDialog(hDlg, FALSE); return TRUE;
        case IDC_ABOUT: ConfigAbout(hDlg); return FALSE;
        case IDC_PWPROTECTED: ConfigToggleProtection(hDlg); return FALSE;
        case IDC_SETPASSWORD: ConfigChangePassword(hDlg); return FALSE;
    }
    return FALSE;
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) return ConfigInit(hDlg);
    if (message == WM_COMMAND) return ConfigCommand(hDlg, wParam);
    if (SaverHelpMessage && message == SaverHelpMessage) {
        MessageBox(hDlg, HelpPlaceholder, SaverTitle, MB_OK);
        return FALSE;
    }
    return FALSE;
}
