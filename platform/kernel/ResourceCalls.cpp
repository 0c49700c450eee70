// LoadString, served from the resources of the running task's module.
#include <cstring>

#include "kernel/Module.h"
#include "winapi.h"

// The task runs one module, so every instance handle names it.
int16_t LoadString(HINSTANCE, UINT id, LPSTR buffer, int16_t size) {
    if (!buffer || size <= 0) return 0;
    const std::string* text = platform::CurrentModule().resources.String(id);
    size_t n = text ? text->size() : 0;
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    if (n) std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}
