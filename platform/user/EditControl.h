// The "edit" control, single-line: a white field with a border, a caret and a selection,
// typed characters, Backspace, Delete, Home, End and the arrows (Shift extends the
// selection), ES_PASSWORD masking, a length limit (30000 characters until EM_LIMITTEXT
// sets another), and EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE to the parent; WM_SETTEXT
// counts as a change. Text longer than the field scrolls to keep the caret in view, with
// or without ES_AUTOHSCROLL: the number fields of the dialogs are narrower than the
// numbers they take. The text lives in the field's buffer alone, which zeroes every byte
// it gives up, so a typed password leaves no copy behind.
#pragma once

#include <string>
#include <string_view>

#include "winapi.h"

namespace platform {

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
