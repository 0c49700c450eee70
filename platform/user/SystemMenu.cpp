/*
 * Holds the system menus that differ from the default, in two maps: window to menu handle, and
 * menu handle to items. GetSystemMenu with revert FALSE makes the copy, and its handle is what
 * EnableMenuItem and GetMenuState need. A window without a copy gets a default list built afresh
 * on each question, so its Size item follows the current style.
 */
#include "user/SystemMenu.h"

#include "kernel/Current.h"
#include "user/DialogRecord.h"
#include "user/WindowManager.h"

namespace platform {

SystemMenu& SystemMenu::Get() { return Current<SystemMenu>::Get(); }

std::vector<MenuItem> SystemMenu::DefaultItems(HWND hwnd) {
    // A dialog can only be moved or closed, as the classic dialog manager leaves it.
    if (DialogTable::Get().Find(hwnd)) return {{SC_MOVE, "&Move", 0}, {SC_CLOSE, "&Close\tAlt+F4", 0}};
    // Windows of this system are neither minimised nor maximised, and only a thick frame
    // can be sized.
    Window* w = WindowManager::Get().Find(hwnd);
    UINT sizable = w && (w->style & WS_THICKFRAME) ? 0 : MF_GRAYED;
    return {
        {SC_RESTORE, "&Restore", MF_GRAYED},
        {SC_MOVE, "&Move", 0},
        {SC_SIZE, "&Size", sizable},
        {SC_MINIMIZE, "Mi&nimize", MF_GRAYED},
        {SC_MAXIMIZE, "Ma&ximize", MF_GRAYED},
        {0, "", 0},
        {SC_CLOSE, "&Close\tAlt+F4", 0},
        {0, "", 0},
        {SC_TASKLIST, "S&witch To...\tCtrl+Esc", 0},
    };
}

HMENU SystemMenu::CopyOf(HWND hwnd) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w) return 0;
    auto it = byWindow_.find(hwnd);
    if (it != byWindow_.end()) return it->second;
    HMENU menu = next_;
    // Handles stay within 0x6000 to 0x6FFF: after 0x6FFF the count starts again at 0x6000.
    next_ = static_cast<HMENU>(next_ >= 0x6FFF ? 0x6000 : next_ + 1);
    // The style is read at this moment; a later change of WS_THICKFRAME does not reach the copy.
    menus_[menu] = DefaultItems(hwnd);
    byWindow_[hwnd] = menu;
    return menu;
}

void SystemMenu::Revert(HWND hwnd) {
    auto it = byWindow_.find(hwnd);
    if (it == byWindow_.end()) return;
    // The items go first, because the handle that finds them is stored in the entry erased next.
    menus_.erase(it->second);
    byWindow_.erase(it);
}

std::vector<MenuItem> SystemMenu::ItemsOf(HWND hwnd) {
    auto it = byWindow_.find(hwnd);
    if (it != byWindow_.end()) return menus_[it->second];
    return DefaultItems(hwnd);
}

std::vector<MenuItem>* SystemMenu::Items(HMENU menu) {
    auto it = menus_.find(menu);
    // The pointer leads into the map and is good only until Revert erases that menu.
    return it == menus_.end() ? nullptr : &it->second;
}

bool SystemMenu::CloseEnabled(HWND hwnd) {
    for (const MenuItem& item : ItemsOf(hwnd))
        if (item.id == SC_CLOSE) return (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    // A menu that has no Close item counts as one whose Close is disabled.
    return false;
}

void SystemMenu::WindowGone(HWND hwnd) { Revert(hwnd); }

}  // namespace platform

using platform::MenuItem;
using platform::SystemMenu;

namespace {

// By position separators count too, so in the full default menu position 6 is Close. By command,
// id 0 never matches, which keeps separators from being found.
MenuItem* ItemOf(HMENU menu, UINT item, UINT flags) {
    std::vector<MenuItem>* items = SystemMenu::Get().Items(menu);
    if (!items) return nullptr;
    if (flags & MF_BYPOSITION) return item < items->size() ? &(*items)[item] : nullptr;
    for (MenuItem& m : *items)
        if (m.id != 0 && m.id == item) return &m;
    return nullptr;
}

}  // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    if (revert) {
        SystemMenu::Get().Revert(hwnd);
        return 0;
    }
    return SystemMenu::Get().CopyOf(hwnd);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* m = ItemOf(menu, item, flags);
    if (!m) return -1;
    UINT previous = m->flags & (MF_GRAYED | MF_DISABLED);
    // Only the two state bits are replaced; MF_BYPOSITION in flags selects the item and is not
    // stored.
    m->flags = (m->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* m = ItemOf(menu, item, flags);
    if (!m) return 0xFFFF;
    return m->id == 0 ? 0x0800 /* MF_SEPARATOR */ : m->flags;
}
