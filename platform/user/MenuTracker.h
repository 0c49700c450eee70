// The system menu as a small drop-down under the system-menu box, and its modal loop: the
// loop shows every message to the message filters with MSGF_MENU first, and ends on Esc,
// Alt, a click elsewhere or a choice, which it sends as WM_SYSCOMMAND.
#pragma once

#include <vector>

#include "user/SystemMenu.h"
#include "winapi.h"

namespace platform {

class MenuTracker {
public:
    // Runs the menu of hwnd; byKeyboard: the first available item starts highlighted.
    static void Track(HWND hwnd, bool byKeyboard);
    // The popup of the menu that runs now, or 0.
    static HWND Popup();

private:
    struct State;
    static LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void PaintMenu(State& state, HDC dc);
    static int RowAt(const State& state, int y);
    static bool Usable(const MenuItem& item) { return item.id != 0 && !(item.flags & (MF_GRAYED | MF_DISABLED)); }
    static int Step(const State& state, int from, int direction);
    static bool HandleKey(State& state, const MSG& msg);
    static bool HandleMouse(State& state, const MSG& msg);
    static void Select(State& state, int row);
    static State* current_;
};

}  // namespace platform
