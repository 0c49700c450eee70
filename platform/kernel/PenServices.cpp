// The pen services: absent unless a test installs a stand-in for them.
#include <cstring>

#include "kernel/FaultInjection.h"
#include "kernel/TaskState.h"
#include "winapi.h"

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == platform::kPenServicesModule && platform::Faults().registerPenApp && name &&
        !IS_INTRESOURCE(name) && std::strcmp(name, "RegisterPenApp") == 0)
        return reinterpret_cast<FARPROC>(platform::Faults().registerPenApp);
    // The task's own exports are called through their addresses, never looked up by name.
    return nullptr;
}
