// DialogBox: a modal dialog from a template of the task's module.
#include "kernel/Module.h"
#include "kernel/ProcInstances.h"
#include "user/ModalDialog.h"

// Returns what ModalDialog::Run returns, or -1 when the procedure, the name or the template itself
// is missing and no dialog was run.
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    DLGPROC proc = platform::ProcOf<DLGPROC>(dialogProc);
    if (!proc || !templateName) return -1;
    platform::ResourceName name;
    // A number packed by MAKEINTRESOURCE is not a readable pointer, so it must be told apart
    // before the name is used as text.
    if (IS_INTRESOURCE(templateName))
        name.id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(templateName));
    else
        name.text = templateName;
    std::optional<platform::DialogTemplate> dialog = platform::CurrentModule().resources.Dialog(name);
    if (!dialog) return -1;
    return platform::ModalDialog::Run(*dialog, instance, owner, proc, 0, false, MSGF_DIALOGBOX);
}
