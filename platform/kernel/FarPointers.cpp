#include "kernel/FarPointers.h"

#include <algorithm>

#include "kernel/Current.h"

namespace platform {

FarPointers& FarPointers::Get() { return Current<FarPointers>::Get(); }

LPARAM FarPointers::Map(const void* address) {
    if (!address) return 0;
    // Selectors 0x1000 to 0x7FFF, offset 0: positive, nonzero, and a fresh one each time
    // (round a large range), so a token kept past its call resolves to nothing.
    next_ = next_ % 0x7000 + 1;
    LPARAM token = static_cast<LPARAM>((0x0FFFu + next_) << 16);
    mapped_.emplace_back(token, const_cast<void*>(address));
    return token;
}

void FarPointers::Unmap(LPARAM token) {
    auto it =
        std::find_if(mapped_.rbegin(), mapped_.rend(), [token](const auto& entry) { return entry.first == token; });
    if (it != mapped_.rend()) mapped_.erase(std::next(it).base());
}

void* FarPointers::Resolve(LPARAM token) const {
    for (auto it = mapped_.rbegin(); it != mapped_.rend(); ++it)
        if (it->first == token) return it->second;
    return nullptr;
}

}  // namespace platform

LPVOID PtrFromLParam(LPARAM lParam) { return platform::FarPointers::Get().Resolve(lParam); }
