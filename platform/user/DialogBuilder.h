// Makes a dialog window and its controls from a template: the font and the dialog units it
// gives, the place relative to the owner, the items in order with WM_SETFONT, then
// WM_INITDIALOG and the first focus.
#pragma once

#include "kernel/Resources.h"
#include "winapi.h"

namespace platform {

class DialogBuilder {
public:
    // 0 when the template names an unknown class or a window cannot be made. pixels: the
    // template's sizes are pixels, not dialog units (message boxes lay themselves out).
    static HWND Create(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM initParam,
                       bool pixels);

private:
    static bool ClassesKnown(const DialogTemplate& dialog, HINSTANCE instance);
    static bool CreateItems(HWND hwnd, const DialogTemplate& dialog, HINSTANCE instance, bool pixels);
};

}  // namespace platform
