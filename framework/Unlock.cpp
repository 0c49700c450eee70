// The unlock check made before the saver ends.
#include "Frame.h"
#include "Password.h"
#include "Saver.h"
#include "ids.h"

WORD VerifyUnlock(HWND saverWindow) {
    HINSTANCE instance = GetWindowWord(saverWindow, GWW_HINSTANCE);
    // Read at every check, not taken from the settings loaded at start, so that a change in
    // the profile counts from the next check on.
    if (GetPrivateProfileInt(SaverTexts.SectionName, SaverTexts.ProtectedKey, 0, SaverTexts.ProfileFile) == 0) return 1;
    FARPROC dialogProc = MakeProcInstance(reinterpret_cast<FARPROC>(DLGGETPASSWORD), instance);
    if (!dialogProc) return 0;
    int16_t result = DialogBox(instance, MAKEINTRESOURCE(IDD_UNLOCK), saverWindow, dialogProc);
    FreeProcInstance(dialogProc);
    return result == 1 ? 1 : 0;
}
