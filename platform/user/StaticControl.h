// The "static" control: a label (SS_LEFT, SS_CENTER, SS_RIGHT, word-wrapped, with the "&"
// mnemonic underlined unless SS_NOPREFIX) or an icon (SS_ICON: set with STM_SETICON, or
// named at creation by MAKEINTRESOURCE(n) as the window name or by the text "#n"; the
// control takes the icon's size, 32 x 32).
#pragma once

#include <map>

#include "winapi.h"

namespace platform {

struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
};

// Each static window's state, for the task's life.
using StaticStates = std::map<HWND, StaticState>;

class StaticControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static HICON SetIcon(HWND hwnd, HICON icon);
    static void Paint(HWND hwnd);
};

}  // namespace platform
