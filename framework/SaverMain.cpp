// The entry: records the instance, registers with the pen services, installs the help key
// filter and picks the mode from the command line.
#include "Frame.h"
#include "Saver.h"
#include "ids.h"

// Brackets one run of the program: what is set up before the mode starts is undone after it, and
// both modes leave through that same tail. The section name loaded from the resources also names
// the registered help message, which the change-password dialog answers. In saver mode, control
// stays in the message loop until the window's destruction posts the quit message.
HINSTANCE hMainInstance;
HWND hMainWindow;
UINT SaverHelpMessage;
FARPROC HelpHookInstance;
FARPROC PreviousMessageFilter;
WORD ClosingFlag;
WORD MouseTracking;
POINT FirstCursorPos;

typedef void (*REGISTERPENAPPPROC)(WORD flags, BOOL registering);

// The whole text must match, in either case: "/S" passes, but "/s " with a trailing blank does not
// and ends up in the last branch of SaverMain.
static BOOL IsOneOf(LPCSTR text, LPCSTR a, LPCSTR b, LPCSTR c) {
    return lstrcmpi(text, a) == 0 || lstrcmpi(text, b) == 0 || lstrcmpi(text, c) == 0;
}

static int16_t RunSaver(HINSTANCE instance, HINSTANCE previousInstance) {
    if (!CreateSaverWindow(instance, previousInstance)) return 0;
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int16_t>(msg.wParam);
}

int16_t SaverMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int16_t showCommand) {
    (void)showCommand;  // the saver window is visible from its creation
    hMainInstance = instance;

    REGISTERPENAPPPROC registerPenApp = NULL;
    HMODULE penServices = static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS));
    if (penServices)
        registerPenApp = reinterpret_cast<REGISTERPENAPPPROC>(GetProcAddress(penServices, "RegisterPenApp"));
    if (registerPenApp) registerPenApp(1, TRUE);

    // Must come before the registration below and before any unlock check, since VerifyUnlock
    // reads the profile under this section name.
    LoadString(instance, IDS_SECTIONNAME, SaverTexts.SectionName, sizeof SaverTexts.SectionName);
    SaverHelpMessage = RegisterWindowMessage(SaverTexts.SectionName);
    if (SaverHelpMessage) {
        HelpHookInstance = MakeProcInstance(reinterpret_cast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION), instance);
        PreviousMessageFilter = SetWindowsHook(WH_MSGFILTER, HelpHookInstance);
    }

    int16_t code;
    if (IsOneOf(commandLine, "/s", "-s", "s"))
        code = RunSaver(instance, previousInstance);
    else if (IsOneOf(commandLine, "/c", "-c", "c"))
        code = static_cast<int16_t>(RunConfiguration(instance, TRUE));
    else
        code = static_cast<int16_t>(RunConfiguration(instance, FALSE));

    if (registerPenApp) registerPenApp(1, FALSE);
    if (SaverHelpMessage) {
        // The hook goes first, because until then it can still call through the instance thunk
        // that the next line frees.
        UnhookWindowsHook(WH_MSGFILTER, HelpHookInstance);
        FreeProcInstance(HelpHookInstance);
    }
    return code;
}
