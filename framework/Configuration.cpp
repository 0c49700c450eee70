// Configuration mode: runs the configuration dialog, owned by the active window on request.
#include "Frame.h"
#include "ids.h"

WORD RunConfiguration(HINSTANCE instance, BOOL owned) {
    FARPROC dialogProc = MakeProcInstance(reinterpret_cast<FARPROC>(SCREENSAVERCONFIGUREDIALOG), instance);
    if (!dialogProc) return 0;
    HWND owner = owned ? GetActiveWindow() : NULL;
    if (PrepareConfigClasses(instance)) {
        hMainWindow = 0;
        DialogBox(instance, MAKEINTRESOURCE(IDD_CONFIGURE), owner, dialogProc);
    }
    FreeProcInstance(dialogProc);
    return 1;
}
