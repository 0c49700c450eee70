// GetProcAddress: the exports of the task's own module, found by name or by ordinal (given
// as MAKEINTRESOURCE or as the text "#N"), and the pen services, absent unless a test
// installs a stand-in for them.
#include <cstring>

#include "kernel/FaultInjection.h"
#include "kernel/Module.h"
#include "kernel/TaskState.h"
#include "winapi.h"

namespace {

// The ordinal of a "#N" name; 0 when the text is not one.
uint16_t OrdinalText(const char* name) {
    if (name[0] != '#' || name[1] == '\0') return 0;
    uint32_t value = 0;
    for (const char* p = name + 1; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        value = value * 10 + static_cast<uint32_t>(*p - '0');
        if (value > 0xFFFF) return 0;
    }
    return static_cast<uint16_t>(value);
}

}  // namespace

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!name) return nullptr;
    if (module == platform::TaskState::Get().instance) {
        if (IS_INTRESOURCE(name)) return platform::FindExport(LOWORD(reinterpret_cast<uintptr_t>(name)));
        if (uint16_t ordinal = OrdinalText(name)) return platform::FindExport(ordinal);
        return platform::FindExport(name);
    }
    if (module == platform::kPenServicesModule && platform::Faults().registerPenApp && !IS_INTRESOURCE(name) &&
        std::strcmp(name, "RegisterPenApp") == 0)
        return reinterpret_cast<FARPROC>(platform::Faults().registerPenApp);
    return nullptr;
}
