// The configuration dialog: shows the six settings, bounds and writes them on OK, switches
// protection, opens the change-password dialog and the About box.
#include "framework/Frame.h"
#include "password/Password.h"
#include "saver/Saver.h"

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

static BOOL ConfigInit(HWND hDlg) {
    LoadSaverTexts();
    LoadSaverSettings();
    // The dialog treats the protection flag as on or off, so that a stored value of 2 or
    // more can be switched off too.
    SaverSettings.PWProtected = SaverSettings.PWProtected ? 1 : 0;
    SetDlgItemInt(hDlg, 101, SaverSettings.Speed, FALSE);
    SetDlgItemInt(hDlg, 103, static_cast<UINT>(SaverSettings.MaxSize), FALSE);
    SetDlgItemInt(hDlg, 104, static_cast<UINT>(SaverSettings.MinSize), FALSE);
    SetDlgItemInt(hDlg, 102, static_cast<UINT>(SaverSettings.ClearAfter), FALSE);
    SendDlgItemMessage(hDlg, 1015, BM_SETCHECK, SaverSettings.ScreenClearAtStart ? 1 : 0, 0);
    SendDlgItemMessage(hDlg, 108, BM_SETCHECK, SaverSettings.PWProtected, 0);
    SetPasswordButton = GetDlgItem(hDlg, 109);
    EnableWindow(SetPasswordButton, static_cast<BOOL>(SaverSettings.PWProtected));
    OkButton = GetDlgItem(hDlg, IDOK);
    return TRUE;
}

static BOOL ConfigOk(HWND hDlg) {
    SAVERSETTINGS& s = SaverSettings;
    s.Speed = GetDlgItemInt(hDlg, 101, NULL, FALSE);
    s.MaxSize = static_cast<int16_t>(GetDlgItemInt(hDlg, 103, NULL, FALSE));
    s.MinSize = static_cast<int16_t>(GetDlgItemInt(hDlg, 104, NULL, FALSE));
    s.ClearAfter = static_cast<int16_t>(GetDlgItemInt(hDlg, 102, NULL, FALSE));
    s.ScreenClearAtStart = IsDlgButtonChecked(hDlg, 1015);
    s.PWProtected = IsDlgButtonChecked(hDlg, 108);

    // The dialog keeps the sizes to 125, below what the loader accepts.
    BoundSaverSettings(125);

    LPCSTR section = SaverTexts.SectionName;
    WriteSettingValue(section, "Speed", s.Speed);
    WriteSettingValue(section, "MaxSize", static_cast<WORD>(s.MaxSize));
    WriteSettingValue(section, "MinSize", static_cast<WORD>(s.MinSize));
    WriteSettingValue(section, "ClearAfter", static_cast<WORD>(s.ClearAfter));
    WriteSettingValue(section, "ScreenClearAtStart", s.ScreenClearAtStart);
    WriteSettingValue(section, SaverTexts.ProtectedKey, s.PWProtected);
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
    CheckDlgButton(hDlg, 108, SaverSettings.PWProtected);
    EnableWindow(SetPasswordButton, static_cast<BOOL>(SaverSettings.PWProtected));
}

static void ConfigChangePassword(HWND hDlg) {
    FARPROC dialogProc = MakeProcInstance(reinterpret_cast<FARPROC>(DLGCHANGEPASSWORD), hMainInstance);
    if (!dialogProc) return;
    DialogBox(hMainInstance, MAKEINTRESOURCE(2000), hDlg, dialogProc);
    FreeProcInstance(dialogProc);
    SendMessage(hDlg, WM_NEXTDLGCTL, OkButton, 1);
}

static BOOL ConfigCommand(HWND hDlg, WPARAM id) {
    switch (id) {
    case IDOK: return ConfigOk(hDlg);
    case IDCANCEL: EndDialog(hDlg, FALSE); return TRUE;
    case 3: ConfigAbout(hDlg); return FALSE;
    case 108: ConfigToggleProtection(hDlg); return FALSE;
    case 109: ConfigChangePassword(hDlg); return FALSE;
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
