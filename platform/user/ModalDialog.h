// Runs a dialog modally: the dialog is shown, the owner disabled, and the loop runs until
// EndDialog, the dialog's destruction or the end of the session; then the owner is enabled
// again and takes back the activation, and the dialog is destroyed.
#pragma once

#include "kernel/Resources.h"
#include "winapi.h"

namespace platform {

class ModalDialog {
public:
    // The EndDialog value; -1 when the dialog cannot be made. filterCode: what the message
    // filters are told about the loop (MSGF_DIALOGBOX, MSGF_MESSAGEBOX).
    static int16_t Run(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM initParam,
                       bool pixels, int16_t filterCode);

private:
    static void Loop(HWND dialog, int16_t filterCode);
};

}  // namespace platform
