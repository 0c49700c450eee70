// What the dialog manager keeps for each dialog window while it lives: its procedure, how
// it ended, its default button, its font and units, and where its focus was.
#pragma once

#include <map>

#include "winapi.h"

namespace platform {

struct DialogRecord {
    DLGPROC proc = nullptr;
    bool ended = false;
    int16_t result = 0;
    WORD defId = 0;         // 0: none chosen, Enter gives IDOK
    HWND shownDefault = 0;  // the push button that currently wears the default frame
    HFONT font = 0;         // the dialog's font object, deleted with the dialog
    int baseX = 6, baseY = 13;
    HWND focusSave = 0;         // the control that had the focus when the dialog lost activation
    bool initialFocus = false;  // focusSave is the first tab stop, not yet focused: select its text
};

class DialogTable {
public:
    static DialogTable& Get();
    // The record of a live dialog, or nullptr for any other window.
    DialogRecord* Find(HWND dialog);
    DialogRecord& Add(HWND dialog);
    void Remove(HWND dialog);

private:
    std::map<HWND, DialogRecord> records_;
};

}  // namespace platform
