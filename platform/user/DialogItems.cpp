// The calls that reach a dialog's controls by id: texts, numbers, check marks, messages,
// and the conversion of dialog units to pixels.
#include <cstdio>
#include <cstring>
#include <string>

#include "user/DialogRecord.h"
#include "user/WindowManager.h"

using namespace platform;

namespace {

// Unsigned: blanks around digits only, at most 65535. Signed: an optional minus sign,
// -32768 to 32767. Anything else is rejected.
bool ParseNumber(const std::string& text, bool isSigned, UINT& value) {
    // Signed " -12 " is trimmed to "-12", the minus is noted, n reaches 12 and is negated, and the
    // low 16 bits of value become 0xFFF4. On failure value is left untouched.
    size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    bool negative = false;
    if (isSigned && i < end && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Rejects empty or blank text and a minus sign on its own.
    if (i == end) return false;
    long n = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
        // Tested after each digit, so n never passes 655359 and cannot overflow, however long the
        // text is.
        if (n > 65535) return false;
    }
    if (isSigned) {
        // Negated before the range test, so that -32768 is accepted while 32768 is not.
        if (negative) n = -n;
        if (n < -32768 || n > 32767) return false;
        value = static_cast<UINT>(static_cast<int16_t>(n));
        return true;
    }
    value = static_cast<UINT>(n);
    return true;
}

}  // namespace

// Searches direct children only, not controls nested inside them; when several share an id, the
// first in the children's order wins. The cast makes an id of -1 match a stored 65535.
HWND GetDlgItem(HWND dialog, int16_t id) {
    Window* w = WindowManager::Get().Find(dialog);
    if (!w) return 0;
    for (HWND c : w->children)
        if (Window* cw = WindowManager::Get().Find(c); cw && cw->id == static_cast<WORD>(id)) return c;
    return 0;
}

int16_t GetDlgCtrlID(HWND hwnd) {
    Window* w = WindowManager::Get().Find(hwnd);
    return w && w->IsChild() ? static_cast<int16_t>(w->id) : 0;
}

void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text) { SetWindowText(GetDlgItem(dialog, id), text); }

int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t size) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // A missing control still leaves an empty string, so the caller does not read stale buffer
        // contents.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(control, buffer, size);
}

void SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned) {
    // Room for the longest 16-bit value, "-32768", and its null. The value 0xFFFF is written as
    // "-1" when signed and "65535" when unsigned.
    char text[8];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned) {
    // Set to FALSE first so that every early return reports failure; a caller needs this flag to
    // tell a real 0 from text that is not a number.
    if (translated) *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    int16_t length = GetWindowTextLength(control);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    GetWindowText(control, text.data(), static_cast<int16_t>(text.size()));
    // Cuts the string at the first null. The spare terminator byte, left in, would count as a
    // non-digit and make ParseNumber reject every number.
    text.resize(std::strlen(text.c_str()));
    UINT value = 0;
    if (!ParseNumber(text, isSigned != FALSE, value)) return 0;
    if (translated) *translated = TRUE;
    return value;
}

LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    // 0 can mean either that the control is missing or that it answered 0, so IsDlgButtonChecked
    // reports a missing button as unchecked.
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dialog, int16_t id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dialog, int16_t id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void MapDialogRect(HWND dialog, RECT* rect) {
    DialogRecord* record = DialogTable::Get().Find(dialog);
    if (!rect || !record) return;
    // Four horizontal units make one baseX and eight vertical ones make one baseY, with fractions
    // dropped: with baseX 6, 50 becomes 75; with baseY 13, 14 becomes 22. A dialog built in pixels
    // has bases 4 and 8, so its rectangles come back unchanged.
    rect->left = static_cast<int16_t>(rect->left * record->baseX / 4);
    rect->right = static_cast<int16_t>(rect->right * record->baseX / 4);
    rect->top = static_cast<int16_t>(rect->top * record->baseY / 8);
    rect->bottom = static_cast<int16_t>(rect->bottom * record->baseY / 8);
}
