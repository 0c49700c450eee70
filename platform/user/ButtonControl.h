// The "button" control: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), auto check boxes
// (BS_AUTOCHECKBOX, and BS_CHECKBOX, which the parent checks itself) and group boxes
// (BS_GROUPBOX, a titled frame that takes no input).
#pragma once

#include <map>

#include "winapi.h"

namespace platform {

struct ButtonState {
    HFONT font = 0;
    bool checked = false;
    bool pushed = false;  // drawn pressed in: BM_SETSTATE, a held mouse button or Space
    bool focused = false;
    bool tracking = false;  // the mouse button went down on the button and is still held
    bool spaceDown = false;
};

// Each button window's state, for the task's life.
using ButtonStates = std::map<HWND, ButtonState>;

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
