/*
 * Stores window classes in one list, where a system flag sets the platform's classes apart from
 * those a task registers. Register adds to it, Find searches it, and Unregister and
 * ReleaseTaskClasses take task classes out while keeping the live-object count in step.
 */
#include "user/ClassTable.h"

#include "kernel/Current.h"
#include "kernel/FaultInjection.h"
#include "kernel/LiveObjects.h"

namespace platform {
namespace {

bool SameName(const std::string& a, LPCSTR b) { return lstrcmpi(a.c_str(), b) == 0; }

}  // namespace

ClassTable& ClassTable::Get() { return Current<ClassTable>::Get(); }

void ClassTable::Reset() {
    // Leaves the live count alone, which is why ReleaseTaskClasses lowers it before calling this.
    classes_.remove_if([](const WindowClass& c) { return !c.system; });
}

void ClassTable::ReleaseTaskClasses() {
    for (const WindowClass& c : classes_)
        if (!c.system) --Live().classes;
    Reset();
}

bool ClassTable::Register(const WNDCLASS& wc, bool system) {
    // The IS_INTRESOURCE test has to precede the dereference, since such a name is a number and
    // not a pointer to text.
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc) return false;
    // A task class clashes only with a task class of the same instance, so a task may register its
    // own "button" over the platform's. A platform class clashes with any class of that name.
    for (const WindowClass& c : classes_)
        if (SameName(c.name, wc.lpszClassName) && (system || c.system == system) &&
            (system || c.instance == wc.hInstance))
            return false;
    WindowClass c;
    c.name = wc.lpszClassName;
    c.style = wc.style;
    c.proc = wc.lpfnWndProc;
    c.windowExtra = wc.cbWndExtra < 0 ? 0 : wc.cbWndExtra;
    c.instance = wc.hInstance;
    c.icon = wc.hIcon;
    c.cursor = wc.hCursor;
    c.background = wc.hbrBackground;
    c.system = system;
    classes_.push_back(std::move(c));
    if (!system) ++Live().classes;
    return true;
}

bool ClassTable::Unregister(LPCSTR name, HINSTANCE instance) {
    if (!name || IS_INTRESOURCE(name)) return false;
    for (auto it = classes_.begin(); it != classes_.end(); ++it) {
        if (!it->system && it->instance == instance && SameName(it->name, name)) {
            classes_.erase(it);
            --Live().classes;
            return true;
        }
    }
    return false;
}

const WindowClass* ClassTable::Find(LPCSTR name, HINSTANCE instance) const {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const WindowClass* platformClass = nullptr;
    for (const WindowClass& c : classes_) {
        if (!SameName(c.name, name)) continue;
        if (!c.system && c.instance == instance) return &c;
        // The search goes on, because the instance's own class may come later in the list and
        // takes precedence.
        if (c.system) platformClass = &c;
    }
    return platformClass;
}

}  // namespace platform

BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || platform::Faults().failRegisterClass) return FALSE;
    return platform::ClassTable::Get().Register(*wc, false) ? TRUE : FALSE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    return platform::ClassTable::Get().Unregister(className, instance) ? TRUE : FALSE;
}
