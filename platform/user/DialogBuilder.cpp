#include "user/DialogBuilder.h"

#include <algorithm>
#include <cstdint>

#include "gdi/FontObjects.h"
#include "gdi/FontResolver.h"
#include "gdi/TextMeasure.h"
#include "user/ClassTable.h"
#include "user/Compositor.h"
#include "user/DialogClass.h"
#include "user/DialogNavigation.h"
#include "user/DialogRecord.h"
#include "user/NonClient.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

struct Units {
    int baseX = 4, baseY = 8;  // pixels: the identity
    int X(int v) const { return v * baseX / 4; }
    int Y(int v) const { return v * baseY / 8; }
};

// A place or size in pixels must fit a window's 16-bit coordinates: one that wraps would
// make a window of another size altogether (a negative size a huge one).
bool Fits(int pixels) { return pixels >= INT16_MIN && pixels <= INT16_MAX; }

bool ItemFits(const Units& u, const DialogItemTemplate& item) {
    return Fits(u.X(item.x)) && Fits(u.Y(item.y)) && Fits(u.X(item.cx)) && Fits(u.Y(item.cy));
}

Units UnitsOf(const DialogRecord& record, bool pixels) { return pixels ? Units{} : Units{record.baseX, record.baseY}; }

std::string ClassName(const DialogTemplate& dialog) {
    return dialog.className.empty() ? std::string(DialogClass::kName) : dialog.className;
}

}  // namespace

bool DialogBuilder::ClassesKnown(const DialogTemplate& dialog, HINSTANCE instance) {
    if (!ClassTable::Get().Find(ClassName(dialog).c_str(), instance)) return false;
    for (const DialogItemTemplate& item : dialog.items)
        if (!ClassTable::Get().Find(item.className.c_str(), instance)) return false;
    return true;
}

bool DialogBuilder::CreateItems(HWND hwnd, const DialogTemplate& dialog, HINSTANCE instance, bool pixels) {
    DialogRecord* record = DialogTable::Get().Find(hwnd);
    if (!record) return false;
    const Units u = UnitsOf(*record, pixels);
    const HFONT font = record->font;
    for (const DialogItemTemplate& item : dialog.items) {
        if (!ItemFits(u, item)) return false;
        LPCSTR text = item.textResource ? MAKEINTRESOURCE(*item.textResource) : item.text.c_str();
        // A group box frames controls that come after it in the template, and so lie under
        // it: it must neither hide them nor take their clicks.
        DWORD exStyle = item.exStyle;
        if (item.className == "button" && (item.style & 0x0F) == BS_GROUPBOX) exStyle |= WS_EX_TRANSPARENT;
        HWND control = CreateWindowEx(exStyle, item.className.c_str(), text, item.style | WS_CHILD,
                                      static_cast<int16_t>(u.X(item.x)), static_cast<int16_t>(u.Y(item.y)),
                                      static_cast<int16_t>(u.X(item.cx)), static_cast<int16_t>(u.Y(item.cy)), hwnd,
                                      item.id, instance, nullptr);
        if (!control) return false;
        SendMessage(control, WM_SETFONT, font, FALSE);
        // An icon named by number shows that icon of the module until the dialog changes it.
        if (item.textResource && (item.style & 0x0F) == SS_ICON)
            SendMessage(control, STM_SETICON, LoadIcon(instance, MAKEINTRESOURCE(*item.textResource)), 0);
        record = DialogTable::Get().Find(hwnd);
        if (!record) return false;
        if (!record->defId && (DialogNavigation::CodeOf(control) & DLGC_DEFPUSHBUTTON)) record->defId = item.id;
    }
    return true;
}

HWND DialogBuilder::Create(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM initParam,
                           bool pixels) {
    WindowManager& wm = WindowManager::Get();
    if (!ClassesKnown(dialog, instance)) return 0;

    // Without a font of its own a dialog uses the system font's look: bold sans serif. A
    // template's font is made bold too, as the classic dialog manager did. Both are bold by
    // overstriking the regular face: the family's own bold at the size of the classic base
    // units runs about a tenth wider than the face the templates were laid out for, so
    // labels would no longer fit their boxes, and it hardly reads heavier than the regular.
    HFONT font = (dialog.style & DS_SETFONT) && !dialog.faceName.empty()
                     ? CreateFontObject(dialog.faceName, dialog.pointSize, kFontWeightBold, BoldBy::Overstrike)
                     : CreateFontObject("MS Sans Serif", 8, kFontWeightBold, BoldBy::Overstrike);
    BaseUnits base = DialogBaseUnits(FaceOfFont(font));
    Units u = pixels ? Units{} : Units{std::max(base.baseX, 1), std::max(base.baseY, 1)};

    DWORD exStyle = dialog.exStyle | ((dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    FrameInsets in = NonClientInsets(dialog.style, exStyle);
    int width = u.X(dialog.cx) + in.left + in.right;
    int height = u.Y(dialog.cy) + in.top + in.bottom;
    // A dialog of no usable size is refused like any unusable template.
    if (dialog.cx < 0 || dialog.cy < 0 || !Fits(width) || !Fits(height) || !Fits(u.X(dialog.x)) ||
        !Fits(u.Y(dialog.y))) {
        DeleteObject(font);
        return 0;
    }
    // Placed relative to the owner's client area, and kept on the screen.
    int x = u.X(dialog.x), y = u.Y(dialog.y);
    if (owner && wm.Find(owner)) {
        ScreenRect origin = wm.ClientRectOnScreen(owner);
        x += origin.left;
        y += origin.top;
    }
    int screenW = Compositor::Get().Width(), screenH = Compositor::Get().Height();
    x = std::max(0, std::min(x, screenW - width));
    y = std::max(0, std::min(y, screenH - height));

    HWND hwnd = CreateWindowEx(exStyle, ClassName(dialog).c_str(), dialog.caption.c_str(), dialog.style & ~WS_VISIBLE,
                               static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
                               static_cast<int16_t>(height), owner, 0, instance, nullptr);
    if (!hwnd) {
        DeleteObject(font);
        return 0;
    }
    DialogRecord& record = DialogTable::Get().Add(hwnd);
    record.font = font;
    record.baseX = u.baseX;
    record.baseY = u.baseY;
    if (!CreateItems(hwnd, dialog, instance, pixels) || !DialogTable::Get().Find(hwnd)) {
        DestroyWindow(hwnd);
        DeleteObject(font);
        return 0;
    }
    // The procedure sees nothing of the making of the window, only what follows.
    DialogTable::Get().Find(hwnd)->proc = proc;
    if (dialog.style & DS_SETFONT) SendMessage(hwnd, WM_SETFONT, font, FALSE);

    HWND first = DialogNavigation::FirstTabStop(hwnd);
    BOOL focusFirst = static_cast<BOOL>(SendMessage(hwnd, WM_INITDIALOG, first, initParam));
    DialogRecord* after = DialogTable::Get().Find(hwnd);
    if (!after) {
        DeleteObject(font);
        return 0;
    }
    first = DialogNavigation::FirstTabStop(hwnd);  // WM_INITDIALOG may have disabled it
    if (focusFirst && first && !after->ended) {
        if (wm.IsShowing(hwnd)) {
            DialogNavigation::SetFocusTo(hwnd, first, true);
        } else {
            // A hidden dialog takes the focus when it is shown and activated.
            after->focusSave = first;
            after->initialFocus = true;
        }
    }
    return hwnd;
}

}  // namespace platform
