// The "button" control: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), auto check boxes
// (BS_AUTOCHECKBOX, and BS_CHECKBOX, which the parent checks itself) and group boxes
// (BS_GROUPBOX, a titled frame that takes no input).
#pragma once

#include "winapi.h"

namespace platform {

class ButtonControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void Click(HWND hwnd);
    static void SetPushed(HWND hwnd, bool pushed);
    static void Paint(HWND hwnd);
    static void PaintPushButton(HWND hwnd, HDC dc, const RECT& client);
    static void PaintCheckBox(HWND hwnd, HDC dc, const RECT& client);
    static void PaintGroupBox(HWND hwnd, HDC dc, const RECT& client);
};

}  // namespace platform
