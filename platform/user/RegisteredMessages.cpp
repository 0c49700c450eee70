/*
 * Hands out message numbers in rising order, keeping each text in upper case as the key to its
 * number.
 */
#include "user/RegisteredMessages.h"

#include "kernel/Current.h"
#include "kernel/FaultInjection.h"

namespace platform {

RegisteredMessages& RegisteredMessages::Get() { return Current<RegisteredMessages>::Get(); }

UINT RegisteredMessages::Register(const char* name) {
    // IS_INTRESOURCE is tested before *name, since such a value is a number and must not be read
    // through.
    if (!name || IS_INTRESOURCE(name) || !*name) return 0;
    std::string key = name;
    AnsiUpper(key.data());  // the Windows ANSI letters beyond ASCII match in any case too
    auto it = numbers_.find(key);
    if (it != numbers_.end()) return it->second;
    // Checked after the lookup, so texts already known keep their numbers once the range is used
    // up.
    if (next_ > 0xFFFF) return 0;
    UINT number = static_cast<UINT>(next_++);
    numbers_.emplace(std::move(key), number);
    return number;
}

}  // namespace platform

UINT RegisterWindowMessage(LPCSTR name) {
    if (platform::Faults().failRegisterWindowMessage) return 0;
    return platform::RegisteredMessages::Get().Register(name);
}
