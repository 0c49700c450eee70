// The platform's dialog class, "#32770": its window procedure calls the dialog procedure
// first and does the dialog manager's default (DefDlgProc) for what that leaves.
#pragma once

#include "winapi.h"

namespace platform {

class DialogClass {
public:
    static constexpr const char* kName = "#32770";
    // Registers the class as a system class on first use.
    static void Register();
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace platform
