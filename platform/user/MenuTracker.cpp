/*
 * Shows a window's system menu and runs it to its end inside one call of Track. Track measures the
 * items into a State on its own stack, opens a popup and pumps messages itself; current_ points at
 * that State meanwhile, so that PopupProc can paint from it. HandleKey and HandleMouse see
 * messages before they are dispatched and either move the highlight through Select, which repaints
 * at once, or set done and perhaps chosen. The chosen command is sent only after the popup is torn
 * down.
 */
#include "user/MenuTracker.h"

#include <algorithm>

#include "gdi/FontObjects.h"
#include "gdi/FontResolver.h"
#include "gdi/TextMeasure.h"
#include "kernel/AnsiCase.h"
#include "user/ClassTable.h"
#include "user/FramePainter.h"
#include "user/MessageQueue.h"
#include "user/NonClient.h"
#include "user/WindowManager.h"

namespace platform {

namespace {

constexpr char kPopupClass[] = "#32768";
constexpr int kMargin = 16;  // room for a check mark at the left and as much at the right
constexpr int kSeparator = 8;

// Called for each menu, but registers only while the class is missing.
void RegisterPopupClass(WNDPROC proc) {
    if (ClassTable::Get().Find(kPopupClass, 0)) return;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kPopupClass;
    ClassTable::Get().Register(wc, true);
}

// The label and the shortcut of an item, split at its tab.
std::string Label(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }
std::string Shortcut(const MenuItem& item) {
    size_t tab = item.text.find('\t');
    return tab == std::string::npos ? "" : item.text.substr(tab + 1);
}

// Gives the text as DrawText shows it, for measuring: "&Close" becomes "Close", "A&&B" becomes
// "A&B", and a lone '&' at the very end stays.
std::string WithoutPrefix(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The character after the first single '&', or 0. A doubled "&&" is a literal ampersand and is
// skipped as a pair, so "A&&B&C" gives 'C'.
char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1];
        ++i;
    }
    return 0;
}

}  // namespace

struct MenuTracker::State {
    HWND owner = 0;
    HWND popup = 0;
    HFONT font = 0;
    std::vector<MenuItem> items;
    std::vector<int> tops;  // each row's top, and the bottom of the last one
    int width = 0;
    int rowHeight = 18;
    int selected = -1;
    bool done = false;
    // 0 means nothing was chosen; separators have id 0 as well, so no real choice can be mistaken
    // for it.
    UINT chosen = 0;
};

// Set only while a menu's loop runs; Track also tests it to refuse a second menu inside the first.
MenuTracker::State* MenuTracker::current_ = nullptr;

HWND MenuTracker::Popup() { return current_ ? current_->popup : 0; }

// Each row owns its top but not its bottom, so neighbours never both match. The border above the
// first row and anything past the last give -1.
int MenuTracker::RowAt(const State& state, int y) {
    for (size_t i = 0; i + 1 < state.tops.size(); ++i)
        if (y >= state.tops[i] && y < state.tops[i + 1]) return static_cast<int>(i);
    return -1;
}

// Walks round the menu to the next row that is not a separator; grayed rows count, though they
// can't be chosen. With no selection it starts just outside the wanted end: for 5 items going
// down, start is 4 and the first try is row 0; going up, start is 0 and the first try is row 4. If
// every row is a separator, from comes back unchanged.
int MenuTracker::Step(const State& state, int from, int direction) {
    const int n = static_cast<int>(state.items.size());
    if (n == 0) return from;
    int start = from >= 0 ? from : (direction > 0 ? n - 1 : 0);
    for (int k = 1; k <= n; ++k) {
        int i = ((start + direction * k) % n + n) % n;
        if (state.items[i].id != 0) return i;
    }
    return from;
}

// The early return keeps mouse moves within one row from repainting the whole menu. Row -1 clears
// the highlight.
void MenuTracker::Select(State& state, int row) {
    if (row == state.selected) return;
    state.selected = row;
    HDC dc = GetDC(state.popup);
    PaintMenu(state, dc);
    ReleaseDC(state.popup, dc);
}

// Needs tops to hold one entry more than items, since each row ends where the next begins; Track
// adds that last entry even for an empty menu.
void MenuTracker::PaintMenu(State& state, HDC dc) {
    RECT all{0, 0, static_cast<int16_t>(state.width), static_cast<int16_t>(state.tops.back() + 1)};
    FillRect(dc, &all, static_cast<HBRUSH>(COLOR_MENU + 1));
    FrameRect(dc, &all, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
    HGDIOBJ oldFont = SelectObject(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < state.items.size(); ++i) {
        const MenuItem& item = state.items[i];
        RECT row{1, static_cast<int16_t>(state.tops[i]), static_cast<int16_t>(state.width - 1),
                 static_cast<int16_t>(state.tops[i + 1])};
        // A separator is a line one pixel high at mid-row: a row from 1 to 9 gets it at 5.
        if (item.id == 0) {
            RECT line{row.left, static_cast<int16_t>((row.top + row.bottom) / 2), row.right,
                      static_cast<int16_t>((row.top + row.bottom) / 2 + 1)};
            FillRect(dc, &line, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
            continue;
        }
        bool highlighted = static_cast<int>(i) == state.selected;
        if (highlighted) FillRect(dc, &row, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        // Gray wins over the highlight's text colour, so an unavailable item still looks
        // unavailable when selected.
        int16_t ink = (item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        SetTextColor(dc, GetSysColor(ink));
        RECT text{static_cast<int16_t>(row.left + kMargin), row.top, static_cast<int16_t>(row.right - kMargin / 2),
                  row.bottom};
        // Both texts share one rectangle, aligned to opposite sides. The label keeps its '&' for
        // DrawText to underline the mnemonic; the shortcut is drawn literally.
        DrawText(dc, Label(item).c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawText(dc, Shortcut(item).c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The font must be out of the DC before Track deletes it.
    SelectObject(dc, oldFont);
}

LRESULT MenuTracker::PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // PaintMenu fills the whole popup, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            if (dc && current_ && current_->popup == hwnd) PaintMenu(*current_, dc);
            if (dc) EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE: the menu never takes activation
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Returns true for every key and character message, used or not, so no window gets keyboard input
// from this loop while the menu is open.
bool MenuTracker::HandleKey(State& state, const MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
                case VK_ESCAPE: state.done = true; break;
                case VK_MENU:
                    // Held Alt repeats; only a new press closes the menu.
                    if (!(msg.lParam & (1L << 30))) state.done = true;
                    break;
                case VK_UP: Select(state, Step(state, state.selected, -1)); break;
                case VK_DOWN: Select(state, Step(state, state.selected, 1)); break;
                case VK_RETURN:
                    if (state.selected >= 0 && Usable(state.items[state.selected])) {
                        state.chosen = state.items[state.selected].id;
                        state.done = true;
                    }
                    break;
                default: {
                    // A letter chooses the item it is the mnemonic of.
                    for (const MenuItem& item : state.items) {
                        // For letters and digits the virtual key code equals the upper-case
                        // character, so 'c' in "&Close" style labels matches after Upper. An
                        // unusable item is passed over, and a later one with the same mnemonic can
                        // still match.
                        char m = MnemonicOf(Label(item));
                        if (m && AnsiCase::Upper(static_cast<uint8_t>(m)) == msg.wParam && Usable(item)) {
                            state.chosen = item.id;
                            state.done = true;
                            break;
                        }
                    }
                    break;
                }
            }
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR: return true;
        default: return false;
    }
}

bool MenuTracker::HandleMouse(State& state, const MSG& msg) {
    if (msg.message < WM_MOUSEMOVE || msg.message > WM_MBUTTONDBLCLK) return false;
    // The popup holds the capture: every position is in its client coordinates.
    int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(msg.lParam)));
    // The signed cast matters: a point above or left of the popup has negative coordinates, which
    // would otherwise read as large positive ones.
    int y = static_cast<int16_t>(HIWORD(static_cast<DWORD>(msg.lParam)));
    bool inside = x >= 0 && x < state.width && y >= 0 && y < state.tops.back() + 1;
    int row = inside ? RowAt(state, y) : -1;
    switch (msg.message) {
        case WM_MOUSEMOVE:
            // Moving over a separator or the border clears the highlight; moving outside leaves
            // the last one standing.
            if (inside) Select(state, row >= 0 && state.items[row].id ? row : -1);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (!inside)
                state.done = true;
            else
                Select(state, row >= 0 && state.items[row].id ? row : -1);
            break;
        case WM_LBUTTONUP:
            // The release of the press that opened the menu, on the box, keeps it open.
            if (inside && row >= 0 && Usable(state.items[row])) {
                state.chosen = state.items[row].id;
                state.done = true;
            }
            break;
        default: break;
    }
    // Other buttons' releases and double clicks are swallowed too, so clicks don't reach the
    // windows behind.
    return true;
}

void MenuTracker::Track(HWND hwnd, bool byKeyboard) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    // Only a window with WS_SYSMENU has a system menu to show.
    if (current_ || !w || w->IsChild() || !(w->style & WS_SYSMENU)) return;
    RegisterPopupClass(PopupProc);

    State state;
    state.owner = hwnd;
    state.items = SystemMenu::Get().ItemsOf(hwnd);
    state.font = CreateFontObject("MS Sans Serif", 8, kFontWeightBold, BoldBy::Overstrike);
    const FontFace& face = FaceOfFont(state.font);
    state.rowHeight = face.Metrics().height + 5;
    int widest = 0;
    for (const MenuItem& item : state.items) {
        // The label is measured without its prefix marks because they take no room when drawn.
        int label = TextExtent(face, WithoutPrefix(Label(item))).width;
        int shortcut = TextExtent(face, Shortcut(item)).width;
        widest = std::max(widest, label + (shortcut ? shortcut + kMargin : 0));
    }
    // With a widest row of 100 the popup is 100 + 32 + 8 = 140 wide.
    state.width = widest + kMargin * 2 + kMargin / 2;
    int y = 1;
    // With rows 18 high, a command, a separator and a command give tops 1, 19, 27 and, from the
    // push after the loop, 45; the popup is then 46 high, its last pixel row being the border.
    for (const MenuItem& item : state.items) {
        state.tops.push_back(y);
        y += item.id ? state.rowHeight : kSeparator;
    }
    state.tops.push_back(y);

    RECT box = FramePainter::SystemBoxOnScreen(hwnd);
    // Without a system-menu box on screen the menu opens at the client area's top left corner.
    if (IsRectEmpty(&box)) {
        ScreenRect r = wm.ClientRectOnScreen(hwnd);
        box = {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.left),
               static_cast<int16_t>(r.top)};
    } else {
        box.bottom = static_cast<int16_t>(box.bottom + 1);  // below the caption's lower line
    }
    state.popup = CreateWindowEx(0, kPopupClass, "", WS_POPUP, box.left, box.bottom, static_cast<int16_t>(state.width),
                                 static_cast<int16_t>(y + 1), hwnd, 0, w->instance, nullptr);
    if (!state.popup) {
        DeleteObject(state.font);
        return;
    }
    // Set before the popup is shown, so that a WM_PAINT sent by showing it finds the menu.
    current_ = &state;
    // Assigned directly, not through Select, which would paint into a popup not yet shown.
    if (byKeyboard) state.selected = Step(state, -1, 1);
    ShowWindow(state.popup, SW_SHOWNOACTIVATE);
    HDC dc = GetDC(state.popup);
    PaintMenu(state, dc);
    ReleaseDC(state.popup, dc);
    SetCapture(state.popup);

    MSG msg;
    // Filters and dispatched messages may destroy either window, so both are looked up again on
    // each round.
    while (!state.done && wm.Find(hwnd) && wm.Find(state.popup) && !SessionEnding()) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has consumed the quit, so it is posted again for the caller's own loop.
            // At session end every fetch yields WM_QUIT anyway.
            if (!SessionEnding()) PostQuitMessage(static_cast<int16_t>(msg.wParam));
            break;
        }
        if (CallMsgFilter(&msg, MSGF_MENU)) continue;
        if (HandleKey(state, msg) || HandleMouse(state, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    // Cleared before the popup is destroyed, so messages sent during destruction find no running
    // menu.
    current_ = nullptr;
    // Another window may have taken the capture meanwhile; it keeps it.
    if (GetCapture() == state.popup) ReleaseCapture();
    DestroyWindow(state.popup);
    DeleteObject(state.font);
    // Sent last, because the command's handler may run a loop or a menu of its own, which needs
    // current_ to be null.
    if (state.chosen && wm.Find(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(state.chosen), 0);
}

}  // namespace platform
