// The system menu of a window: Restore, Move, Size, Minimize, Maximize, Close and Switch
// To, each enabled or greyed. A window uses the default menu until GetSystemMenu(FALSE)
// gives it a copy of its own to change; GetSystemMenu(TRUE) drops the copy again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "winapi.h"

namespace platform {

struct MenuItem {
    UINT id = 0;       // 0: a separator
    std::string text;  // "&Close\tAlt+F4": the mnemonic marked, the shortcut after a tab
    UINT flags = 0;    // MF_GRAYED, MF_DISABLED
};

class SystemMenu {
public:
    static SystemMenu& Get();

    // The default items for a window of this style: what it cannot do is greyed.
    static std::vector<MenuItem> DefaultItems(HWND hwnd);

    // The window's own copy, made on first request; 0 for no window.
    HMENU CopyOf(HWND hwnd);
    void Revert(HWND hwnd);
    // The items the window's menu shows now: its copy, or the default.
    std::vector<MenuItem> ItemsOf(HWND hwnd);
    std::vector<MenuItem>* Items(HMENU menu);
    // False when the window's Close command is disabled or greyed.
    bool CloseEnabled(HWND hwnd);
    void WindowGone(HWND hwnd);

private:
    std::map<HMENU, std::vector<MenuItem>> menus_;
    std::map<HWND, HMENU> byWindow_;
    // Handles keep rising, so that the handle of a dropped copy is not soon handed out again.
    HMENU next_ = 0x6000;
};

}  // namespace platform
