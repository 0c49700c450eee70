// Configuration mode: runs the configuration dialog, owned by the active window on request.
#include "framework/Frame.h"

WORD RunConfiguration(HINSTANCE instance, BOOL owned) {
    FARPROC dialogProc = MakeProcInstance(reinterpret_cast<FARPROC>(SCREENSAVERCONFIGUREDIALOG), instance);
    if (!dialogProc) return 0;
    HWND owner = owned ? GetActiveWindow() : NULL;
    if (PrepareConfigClasses(instance)) {
        hMainWindow = 0;
        DialogBox(instance, MAKEINTRESOURCE(2003), owner, dialogProc);
    }
    FreeProcInstance(dialogProc);
    return 1;
}
