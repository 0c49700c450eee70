// The registered window classes. Names match without regard to case; a task's classes
// belong to its instance, the platform's own classes to everyone.
#pragma once

#include <list>

#include "user/WindowClass.h"

namespace platform {

class ClassTable {
public:
    static ClassTable& Get();
    // Forgets the task's classes; the platform's classes stay.
    void Reset();

    // The task ended: the system frees its classes, as it does when a module's last
    // instance exits.
    void ReleaseTaskClasses();

    bool Register(const WNDCLASS& wc, bool system);
    bool Unregister(LPCSTR name, HINSTANCE instance);
    // The task's class of that name for the instance, else a platform class of that name.
    const WindowClass* Find(LPCSTR name, HINSTANCE instance) const;

private:
    // A list, so that a window's pointer to its class stays valid as others come and go.
    std::list<WindowClass> classes_;
};

}  // namespace platform
