// Far pointers in an lParam. A 64-bit address does not fit the 32-bit lParam, so the
// platform hands out a 32-bit token for an address while a call lasts (the message record
// a hook gets, the creation record of WM_CREATE) and PtrFromLParam maps it back.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "winapi.h"

namespace platform {

class FarPointers {
public:
    static FarPointers& Get();

    LPARAM Map(const void* address);
    void Unmap(LPARAM token);
    void* Resolve(LPARAM token) const;

private:
    std::vector<std::pair<LPARAM, void*>> mapped_;
    uint32_t next_ = 0;
};

// Maps an address for the life of the object.
class ScopedFarPointer {
public:
    explicit ScopedFarPointer(const void* address) : token_(FarPointers::Get().Map(address)) {}
    ~ScopedFarPointer() { FarPointers::Get().Unmap(token_); }
    ScopedFarPointer(const ScopedFarPointer&) = delete;
    ScopedFarPointer& operator=(const ScopedFarPointer&) = delete;
    LPARAM Token() const { return token_; }

private:
    LPARAM token_;
};

}  // namespace platform
