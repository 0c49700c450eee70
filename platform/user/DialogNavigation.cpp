/*
 * Finds the control of a dialog that a key should act on, then moves the focus, the default frame
 * or a WM_COMMAND to it. Child lists and styles are read afresh from the window manager on each
 * call, and a control's kind is learned by asking it with WM_GETDLGCODE. A mnemonic goes through
 * MnemonicTarget to Activate, which ends in Command for a push button and in SetFocusTo for
 * controls that take input. The state kept between calls is in the DialogRecord: defId is read
 * here and shownDefault is written.
 */
#include "user/DialogNavigation.h"

#include <vector>

#include "kernel/AnsiCase.h"
#include "user/DialogRecord.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

// Returns a copy, so a loop that sends messages keeps a stable list even if a handler adds or
// destroys children. An unknown dialog gives an empty list.
std::vector<HWND> Controls(HWND dialog) {
    Window* w = WindowManager::Get().Find(dialog);
    return w ? w->children : std::vector<HWND>{};
}

// Tests the control's own style bits alone, not those of its parents; a handle that is gone counts
// as unusable.
bool Usable(HWND control) {
    Window* w = WindowManager::Get().Find(control);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

DWORD StyleOf(HWND control) {
    Window* w = WindowManager::Get().Find(control);
    return w ? w->style : 0;
}

int IndexOf(const std::vector<HWND>& list, HWND control) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == control) return static_cast<int>(i);
    return -1;
}

// A push button reports one bit while it wears the default frame and the other while it does not,
// so either one identifies it.
bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The mnemonic of a text: the character after a single "&", upper-cased; 0 when none.
uint8_t MnemonicOf(const std::string& text) {
    // Stopping one short of the end means a trailing "&" marks nothing. A doubled "&&" is skipped
    // as a pair: "A&&B&C" gives 'C'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return AnsiCase::Upper(static_cast<uint8_t>(text[i + 1]));
        ++i;
    }
    return 0;
}

}  // namespace

UINT DialogNavigation::CodeOf(HWND control) { return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)); }

HWND DialogNavigation::FirstTabStop(HWND dialog) {
    for (HWND c : Controls(dialog))
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    return 0;
}

HWND DialogNavigation::NextTabItem(HWND dialog, HWND control, bool previous) {
    std::vector<HWND> list = Controls(dialog);
    const int n = static_cast<int>(list.size());
    int at = IndexOf(list, control);
    if (n == 0) return 0;
    // For a control outside the list, start so that the first step lands on index 0 going forward,
    // or on the last index going back.
    if (at < 0) at = previous ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        // % keeps the sign in C++, hence the second + n: at 0 of 4 going back, -1 % 4 is -1, and
        // (-1 + 4) % 4 is 3. At k == n the starting control itself is tried.
        HWND c = list[((at + (previous ? -k : k)) % n + n) % n];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    }
    return 0;
}

HWND DialogNavigation::NextGroupItem(HWND dialog, HWND control, bool previous) {
    std::vector<HWND> list = Controls(dialog);
    int at = IndexOf(list, control);
    if (at < 0) return 0;
    // The group runs from the last WS_GROUP control at or before this one to the control
    // before the next WS_GROUP.
    int first = at;
    while (first > 0 && !(StyleOf(list[first]) & WS_GROUP)) --first;
    int last = at;
    while (last + 1 < static_cast<int>(list.size()) && !(StyleOf(list[last + 1]) & WS_GROUP)) ++last;
    const int n = last - first + 1;
    for (int k = 1; k < n; ++k) {
        // Wraps within the group by working relative to first: with a group of 2 to 4 and at 4,
        // one step forward gives (2 + 1) % 3 = 0, so list[2].
        HWND c = list[first + ((at - first + (previous ? -k : k)) % n + n) % n];
        // Arrows skip what cannot take the focus usefully: disabled, hidden and static controls.
        if (Usable(c) && !(CodeOf(c) & DLGC_STATIC)) return c;
    }
    return control;
}

void DialogNavigation::UpdateDefaultFrame(HWND dialog, HWND focus) {
    DialogRecord* record = DialogTable::Get().Find(dialog);
    if (!record) return;
    HWND wanted = 0;
    if (focus && IsPushButton(CodeOf(focus)))
        wanted = focus;
    else if (record->defId)
        wanted = GetDlgItem(dialog, static_cast<int16_t>(record->defId));
    // defId may name a control that is no push button; then nothing wears the frame.
    if (wanted && !IsPushButton(CodeOf(wanted))) wanted = 0;
    // Every other push button loses the frame, the chosen one wears it.
    for (HWND c : Controls(dialog)) {
        UINT code = CodeOf(c);
        if (c != wanted && (code & DLGC_DEFPUSHBUTTON)) SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    // Runs after the loop above, so two buttons do not wear the frame at once; a button already
    // framed is not restyled.
    if (wanted && (CodeOf(wanted) & DLGC_UNDEFPUSHBUTTON)) SendMessage(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    record->shownDefault = wanted;
}

void DialogNavigation::SetFocusTo(HWND dialog, HWND control, bool selectAll) {
    if (!control || !WindowManager::Get().Find(control)) return;
    UINT code = CodeOf(control);
    UpdateDefaultFrame(dialog, control);
    SetFocus(control);
    // Start 0 and end 0x7FFF cover the longest text an edit holds; its buffer clamps the end to
    // the real length.
    if (selectAll && (code & DLGC_HASSETSEL)) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

HWND DialogNavigation::MnemonicTarget(HWND dialog, uint8_t ch) {
    uint8_t wanted = AnsiCase::Upper(ch);
    // MnemonicOf gives 0 for a text without a mnemonic, so a wanted 0 would match the first such
    // control.
    if (wanted == 0 || wanted == ' ') return 0;
    std::vector<HWND> list = Controls(dialog);
    const int n = static_cast<int>(list.size());
    int at = IndexOf(list, GetFocus());
    if (at < 0) at = n - 1;
    // The focused control comes last, at k == n, so controls that share a letter take turns.
    for (int k = 1; k <= n; ++k) {
        HWND c = list[(at + k) % n];
        Window* w = WindowManager::Get().Find(c);
        if (!w || !Usable(c)) continue;
        // A static without SS_NOPREFIX labels the control after it; an icon has no text.
        bool isStatic = (CodeOf(c) & DLGC_STATIC) != 0;
        if (isStatic && ((w->style & SS_NOPREFIX) || (w->style & 0x0F) == SS_ICON)) continue;
        if (MnemonicOf(w->text) == wanted) return c;
    }
    return 0;
}

void DialogNavigation::Activate(HWND dialog, HWND control) {
    UINT code = CodeOf(control);
    if (IsPushButton(code)) {
        Command(dialog, static_cast<WORD>(GetDlgCtrlID(control)));
    } else if (code & DLGC_BUTTON) {
        SetFocusTo(dialog, control, false);
        // The control toggles itself in answer to a simulated press and release of the space bar.
        SendMessage(control, WM_KEYDOWN, VK_SPACE, 1);
        SendMessage(control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
    } else if (code & DLGC_STATIC) {
        // A label hands its mnemonic to the next control that takes the focus.
        std::vector<HWND> list = Controls(dialog);
        // An unknown label has index -1, so i starts at 0 and the loop does not run. The search
        // does not wrap round.
        for (int i = IndexOf(list, control) + 1; i > 0 && i < static_cast<int>(list.size()); ++i) {
            if (!(CodeOf(list[i]) & DLGC_STATIC)) {
                if (Usable(list[i])) {
                    if (IsPushButton(CodeOf(list[i])) || (CodeOf(list[i]) & DLGC_BUTTON))
                        Activate(dialog, list[i]);
                    else
                        SetFocusTo(dialog, list[i], true);
                }
                // The first non-static control ends the search even when it is unusable, so the
                // label of a disabled field does not reach a later one.
                return;
            }
        }
    } else {
        SetFocusTo(dialog, control, true);
    }
}

WORD DialogNavigation::EnterId(HWND dialog) {
    HWND focus = GetFocus();
    // IsAncestor also accepts a focus nested deeper than the dialog's direct children.
    if (focus && WindowManager::Get().IsAncestor(dialog, focus) && IsPushButton(CodeOf(focus)))
        return static_cast<WORD>(GetDlgCtrlID(focus));
    DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK);
}

void DialogNavigation::Command(HWND dialog, WORD id) {
    HWND control = GetDlgItem(dialog, static_cast<int16_t>(id));
    // A disabled button cannot be pressed from the keyboard either.
    if (control && !IsWindowEnabled(control)) return;
    // An id that no control carries is still sent, with 0 in place of the control's handle.
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(control, BN_CLICKED));
}

}  // namespace platform
