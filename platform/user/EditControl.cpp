/*
 * Runs a single-line edit field: messages change the EditBuffer and flags in the window's
 * EditState, the window is invalidated, and WM_PAINT draws afresh from that state. Typed
 * characters and EM_REPLACESEL meet in Insert; it, Backspace, Delete and WM_SETTEXT report through
 * Changed, which tells the parent. Paint also settles the horizontal scroll, which PositionAt
 * later uses to turn a mouse position into a text index. WM_CREATE moves the window's initial text
 * into the buffer, and WM_NCDESTROY drops the state.
 */
#include "user/EditControl.h"

#include <algorithm>
#include <map>

#include "gdi/DcTable.h"
#include "gdi/FontObjects.h"
#include "gdi/TextMeasure.h"
#include "kernel/Current.h"
#include "user/EditBuffer.h"
#include "user/SystemControls.h"
#include "user/WindowDcTarget.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

// Pixels between the field's edge and its text, and the room the caret takes at the end.
constexpr int kMargin = 2;
constexpr int kCaretRoom = 1;

EditStates& States() { return Current<EditStates>::Get(); }

DWORD StyleOf(HWND hwnd) {
    Window* w = WindowManager::Get().Find(hwnd);
    return w ? w->style : 0;
}

// The edit answers WM_GETTEXT from its buffer, the one place its text is kept (a password
// copied into the window's text would outlive the field's wiping).
LRESULT CopyText(const EditBuffer& buffer, WPARAM size, LPARAM lParam) {
    char* out = static_cast<char*>(PtrFromLParam(lParam));
    if (!out || size == 0) return 0;
    // size counts the closing NUL: with size 5, "abcdef" is copied as "abcd" plus NUL and 4 is
    // returned.
    const size_t n = std::min(buffer.Text().size(), static_cast<size_t>(size - 1));
    std::copy_n(buffer.Text().data(), n, out);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// A mask of 0 shows the text itself. The result has the same length as the text either way, so
// caret and selection indices from the buffer also fit the shown string.
std::string Masked(std::string_view text, char mask) {
    return mask ? std::string(text.size(), mask) : std::string(text);
}

int Width(const FontFace& face, const std::string& text) { return TextExtent(face, text).width; }

}  // namespace

LRESULT EditControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState& state = States()[hwnd];
    switch (message) {
        case WM_CREATE: {
            if (StyleOf(hwnd) & ES_PASSWORD) state.passwordChar = '*';
            if (Window* w = WindowManager::Get().Find(hwnd)) {
                state.buffer.SetText(w->text);
                // With the window's own text empty, DialogNavigation::MnemonicTarget, which reads
                // that text, does not take an "&" in the field's content for a mnemonic.
                w->text.clear();
            }
            return 0;
        }
        // DLGC_HASSETSEL is what makes DialogNavigation::SetFocusTo select the whole text when it
        // is asked to.
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case WM_SETTEXT: {
            const char* text = static_cast<const char*>(PtrFromLParam(lParam));
            // A null pointer empties the field. A text past the buffer's capacity is refused: the
            // old one stays and the parent hears nothing.
            if (!state.buffer.SetText(text ? text : "")) return FALSE;
            Changed(hwnd);
            return TRUE;
        }
        case WM_GETTEXT: return CopyText(state.buffer, wParam, lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state.buffer.Text().size());
        case EM_LIMITTEXT: state.buffer.SetLimit(wParam); return 0;
        case EM_GETSEL:
            // Start is never above end, whichever way the selection was made, and both fit 16 bits
            // because the text is at most 0x7FFF long.
            return MAKELONG(static_cast<WORD>(state.buffer.SelectionStart()),
                            static_cast<WORD>(state.buffer.SelectionEnd()));
        case EM_SETSEL: {
            // The 16-bit form: start in the low word, end in the high word; 0xFFFF is the end.
            WORD start = LOWORD(static_cast<DWORD>(lParam)), end = HIWORD(static_cast<DWORD>(lParam));
            // 0xFFFF needs no special case, since Select clamps both ends to the text's length.
            // The text is unchanged, so no EN_CHANGE goes out.
            state.buffer.Select(start, end);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case EM_REPLACESEL: {
            const char* text = static_cast<const char*>(PtrFromLParam(lParam));
            // An empty string deletes the selection, and does nothing when there is none.
            if (text) Insert(hwnd, text);
            return 0;
        }
        case EM_SETPASSWORDCHAR:
            // 0 turns the masking off.
            state.passwordChar = static_cast<char>(wParam & 0xFF);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case EM_GETPASSWORDCHAR: return static_cast<uint8_t>(state.passwordChar);
        case WM_SETFONT:
            state.font = wParam;
            if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT: return state.font;
        case WM_CHAR: Char(hwnd, wParam); return 0;
        case WM_KEYDOWN:
            // Keys the field does not edit with go on to the default, which answers the
            // system's own keys.
            if (!KeyDown(hwnd, wParam)) return DefWindowProc(hwnd, message, wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
            if (!IsWindowEnabled(hwnd)) return 0;
            if (GetFocus() != hwnd) SetFocus(hwnd);
            // The state is looked up again because SetFocus has run focus handlers, the parent's
            // among them. With Shift down the anchor stays and the selection grows to the click.
            States()[hwnd].buffer.MoveTo(PositionAt(hwnd, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)))),
                                         GetKeyState(VK_SHIFT) < 0);
            States()[hwnd].tracking = true;
            // With the capture, moves and the button's release still arrive when the mouse has
            // left the field.
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE:
            if (state.tracking) {
                // The cast keeps the sign: left of the field x is negative, 0xFFFB being -5. A
                // drag past an edge can put the caret on hidden text, and the next paint scrolls
                // to it.
                state.buffer.MoveTo(PositionAt(hwnd, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)))), true);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            // The capture is released only if this window still holds it, so that another window's
            // is left alone.
            if (state.tracking && GetCapture() == hwnd) ReleaseCapture();
            state.tracking = false;
            return 0;
        case WM_SETFOCUS:
            state.focused = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyParent(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Losing the focus ends a drag too; otherwise later mouse moves would go on changing
            // the selection.
            if (state.tracking && GetCapture() == hwnd) ReleaseCapture();
            state.focused = state.tracking = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyParent(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
        case WM_NCPAINT: PaintBorder(hwnd); return 0;
        case WM_PAINT: Paint(hwnd); return 0;
        // Erasing the state destroys its buffer, which zeroes the text. The state reference is
        // dead from here on and must not be used.
        case WM_NCDESTROY: States().erase(hwnd); return DefWindowProc(hwnd, message, wParam, lParam);
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Callers come here after the buffer has returned true, so a character refused at the limit sends
// no EN_CHANGE.
void EditControl::Changed(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sent, not posted: the parent's rule has run before the key's handling returns.
    NotifyParent(hwnd, EN_CHANGE);
}

void EditControl::Char(HWND hwnd, WPARAM ch) {
    if (!IsWindowEnabled(hwnd)) return;
    const uint8_t byte = static_cast<uint8_t>(ch & 0xFF);
    EditState& state = States()[hwnd];
    // Backspace is handled here as a character, while Delete is handled in KeyDown as a key.
    if (byte == 0x08) {
        if (state.buffer.Backspace()) Changed(hwnd);
        return;
    }
    // Other control characters (Tab, Enter, Escape, NUL) are not text; the dialog manager
    // acts on those keys itself.
    if (byte < 0x20 || byte == 0x7F) return;
    const char typed = static_cast<char>(byte);
    Insert(hwnd, std::string_view(&typed, 1));
}

void EditControl::Insert(HWND hwnd, std::string_view text) {
    // Replace takes the text up to a NUL whole or not at all. With a limit of 5 and "abcd" in the
    // field, "xy" is refused (6); with one character selected it fits (4 - 1 + 2 = 5).
    if (States()[hwnd].buffer.Replace(text)) Changed(hwnd);
}

// Returns true when the key needs no default handling. A disabled field answers true without
// acting.
bool EditControl::KeyDown(HWND hwnd, WPARAM key) {
    if (!IsWindowEnabled(hwnd)) return true;
    EditState& state = States()[hwnd];
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_DELETE:
            if (state.buffer.Delete()) Changed(hwnd);
            // Returns without the repaint below, because Changed has already asked for one.
            return true;
        case VK_HOME: state.buffer.MoveTo(0, extend); break;
        case VK_END: state.buffer.MoveTo(state.buffer.Text().size(), extend); break;
        case VK_LEFT: state.buffer.Left(extend); break;
        case VK_RIGHT: state.buffer.Right(extend); break;
        default: return false;
    }
    // The caret and the selection are drawn by Paint, so moving them needs a repaint but no
    // EN_CHANGE.
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

std::string EditControl::Shown(HWND hwnd) {
    const EditState& state = States()[hwnd];
    return Masked(state.buffer.Text(), state.passwordChar);
}

size_t EditControl::PositionAt(HWND hwnd, int x) {
    // Must be the font that Paint uses, or clicks would land beside the characters drawn.
    const FontFace& face = FaceOfFont(ControlFont(States()[hwnd].font));
    const std::string shown = Shown(hwnd);
    // The nearest gap between characters.
    int pen = kMargin - States()[hwnd].scroll;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The cast keeps characters above 0x7F from becoming negative where char is signed.
        int advance = face.Advance(static_cast<uint8_t>(shown[i]));
        // The middle of a character decides. With scroll 0 and a first advance of 8 the character
        // starts at 2, so x = 5 gives 0 and x = 6 gives 1.
        if (x < pen + advance / 2) return i;
        pen += advance;
    }
    return shown.size();
}

void EditControl::PaintBorder(HWND hwnd) {
    if (!(StyleOf(hwnd) & WS_BORDER)) return;
    // The border is drawn in window coordinates, with (0, 0) at the window's corner, so this needs
    // the DC of the whole window and not that of the client area.
    HDC dc = GetWindowDcInternal(hwnd);
    if (!dc) return;
    Window* w = WindowManager::Get().Find(hwnd);
    RECT frame = {0, 0, static_cast<int16_t>(w->rect.right - w->rect.left),
                  static_cast<int16_t>(w->rect.bottom - w->rect.top)};
    FrameColor(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
    ReleaseDC(hwnd, dc);
}

void EditControl::Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (!dc) return;
    EditState& state = States()[hwnd];
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    RECT client;
    GetClientRect(hwnd, &client);
    FillColor(dc, client, GetSysColor(COLOR_WINDOW));
    HFONT font = ControlFont(state.font);
    const FontFace& face = FaceOfFont(font);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const std::string shown = Shown(hwnd);
    const int top = (client.bottom - face.Metrics().height) / 2;
    const size_t selStart = state.buffer.SelectionStart(), selEnd = state.buffer.SelectionEnd();
    // The selection shows only while the field has the focus, as in the classic edit.
    const bool showSelection = state.focused && enabled && selStart != selEnd;
    // Without a visible selection the whole text goes into before, and the other two runs stay
    // empty.
    const std::string before = shown.substr(0, showSelection ? selStart : shown.size());
    const std::string selected = showSelection ? shown.substr(selStart, selEnd - selStart) : "";
    const std::string after = showSelection ? shown.substr(selEnd) : "";
    // Scroll just enough to keep the caret inside the field (only a field that scrolls, or
    // one given a longer text than it can show, ever needs it).
    const int caretOffset = Width(face, shown.substr(0, state.buffer.Caret()));
    const int room = client.right - 2 * kMargin - kCaretRoom;
    // With client.right at 100, room is 100 - 4 - 1 = 95. A caret offset of 120 sets scroll to 25,
    // which puts the caret at 2 - 25 + 120 = 97, just inside the field.
    if (caretOffset - state.scroll > room) state.scroll = caretOffset - room;
    // A caret left of the visible part pulls the scroll back until it stands at the left margin.
    if (caretOffset < state.scroll) state.scroll = caretOffset;
    if (state.scroll < 0) state.scroll = 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // Only the characters that show are drawn, so that a long text's far ends never
    // reach past the 16-bit coordinates.
    auto drawRun = [&](const std::string& run, int x) {
        size_t first = 0;
        // Drops characters that end left of the field: from x = -20 with advances of 8, two are
        // skipped and drawing starts at -4 with the third, which is partly visible.
        while (first < run.size() && x + face.Advance(static_cast<uint8_t>(run[first])) < 0)
            x += face.Advance(static_cast<uint8_t>(run[first++]));
        size_t last = first;
        // Stops once a character starts at or beyond the right edge; one that straddles the edge
        // is still drawn.
        for (int end = x; last < run.size() && end < client.right; ++last)
            end += face.Advance(static_cast<uint8_t>(run[last]));
        if (last > first)
            TextOut(dc, static_cast<int16_t>(x), static_cast<int16_t>(top), run.data() + first,
                    static_cast<int16_t>(last - first));
    };
    int x = kMargin - state.scroll;
    drawRun(before, x);
    // Moves on by the full width of the run, including characters that drawRun left out.
    x += Width(face, before);
    if (!selected.empty()) {
        // OPAQUE makes TextOut fill the background of the selected characters with the highlight
        // colour.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        drawRun(selected, x);
        x += Width(face, selected);
        SetBkMode(dc, TRANSPARENT);
        // Plain window text colour is right here, since a selection shows only in an enabled
        // field.
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        drawRun(after, x);
    }
    if (state.focused && enabled) {
        // caretOffset is measured from the start of the text, so this does not depend on how the
        // runs were split.
        const int caretX = kMargin - state.scroll + caretOffset;
        FillColor(dc,
                  RECT{static_cast<int16_t>(caretX), static_cast<int16_t>(top), static_cast<int16_t>(caretX + 1),
                       static_cast<int16_t>(top + face.Metrics().height)},
                  GetSysColor(COLOR_WINDOWTEXT));
    }
    // The old font goes back into the DC before EndPaint gives the DC up.
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
    PaintBorder(hwnd);
}

}  // namespace platform
