// The "edit" control, single-line: a white field with a border, a caret and a selection,
// typed characters, Backspace, Delete, Home, End and the arrows (Shift extends the
// selection), ES_PASSWORD masking, a limit on what the user types (30000 characters until
// EM_LIMITTEXT sets another; WM_SETTEXT is not held to it), and EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE to the parent;
// WM_SETTEXT counts as a change. Text longer than the field scrolls to keep the caret in view, with or without
// ES_AUTOHSCROLL: the number fields of the dialogs are narrower than the numbers they take. The text lives in the
// field's buffer alone, which zeroes every byte it gives up, so a typed password leaves no copy behind.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "user/EditBuffer.h"
#include "winapi.h"

namespace platform {

struct EditState {
    EditBuffer buffer;
    HFONT font = 0;
    char passwordChar = 0;
    bool focused = false;
    bool tracking = false;
    int scroll = 0;  // pixels of the shown text scrolled out at the left, to keep the caret in view
};

// Each edit window's state, for the task's life.
using EditStates = std::map<HWND, EditState>;

class EditControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void Changed(HWND hwnd);
    // False for a key that is not the field's.
    static bool KeyDown(HWND hwnd, WPARAM key);
    static void Char(HWND hwnd, WPARAM ch);
    static void Insert(HWND hwnd, std::string_view text);
    static size_t PositionAt(HWND hwnd, int x);
    static std::string Shown(HWND hwnd);
    static void Paint(HWND hwnd);
    static void PaintBorder(HWND hwnd);
};

}  // namespace platform
