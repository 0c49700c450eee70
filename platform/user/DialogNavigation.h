// Moving about a dialog from the keyboard: the tab stops, the groups that the arrow keys
// move within, mnemonics, and the default push button that follows the focus.
#pragma once

#include "winapi.h"

namespace platform {

class DialogNavigation {
public:
    // The first visible, enabled WS_TABSTOP control, or 0.
    static HWND FirstTabStop(HWND dialog);
    // The next (or previous) tab stop after control, wrapping; control itself when no other
    // one qualifies, 0 when there is none at all.
    static HWND NextTabItem(HWND dialog, HWND control, bool previous);
    // The next (or previous) control of control's group (WS_GROUP starts one), wrapping.
    static HWND NextGroupItem(HWND dialog, HWND control, bool previous);
    // Moves the focus to a control; an edit gets its whole text selected, and the default
    // frame moves to a push button that takes the focus and back when it leaves.
    static void SetFocusTo(HWND dialog, HWND control, bool selectAll);
    // The control whose text marks ch as its mnemonic, searching after the focus; 0 when none.
    static HWND MnemonicTarget(HWND dialog, uint8_t ch);
    // Presses the control a mnemonic names: a push button sends its command, a check box
    // or radio button takes the focus and toggles, a static passes on to the next tab stop.
    static void Activate(HWND dialog, HWND control);
    // The id Enter gives: the focused push button's, else the default id, else IDOK.
    static WORD EnterId(HWND dialog);
    // Sends WM_COMMAND id to the dialog unless the control of that id is disabled.
    static void Command(HWND dialog, WORD id);
    // Puts the default frame on the right button: the focused push button, else the default.
    static void UpdateDefaultFrame(HWND dialog, HWND focus);
    static UINT CodeOf(HWND control);
};

}  // namespace platform
