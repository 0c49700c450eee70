// Procedure instances: the tokens through which the platform calls a procedure of the task
// (a dialog, hook or timer procedure). A token is the address of a record of ours, cast to
// FARPROC; the platform only ever looks it up, never calls it, so a stale or made-up token
// is caught instead of being jumped to.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "winapi.h"

namespace platform {

class ProcInstances {
public:
    struct Record {
        FARPROC target = nullptr;
        HINSTANCE instance = 0;
        LPARAM farAddress = 0;  // the 32-bit form that travels in an lParam
        bool live = false;
    };

    static ProcInstances& Get();

    FARPROC Make(FARPROC target, HINSTANCE instance);
    bool Free(FARPROC token);
    // The live record behind a token, or nullptr.
    const Record* Find(FARPROC token) const;
    const Record* FindFar(LPARAM farAddress) const;
    FARPROC TokenOf(const Record* record) const;

private:
    // Records are never destroyed while the task runs, so a freed token keeps pointing at
    // a dead record rather than at memory reused for a new one.
    std::deque<Record> records_;
    std::unordered_map<const void*, Record*> live_;
    std::unordered_map<LPARAM, Record*> byFar_;
    uint32_t nextFar_ = 0;
};

// The procedure behind a live token, in the shape the caller needs; nullptr when the
// token is not a live procedure instance.
template <class Proc>
Proc ProcOf(FARPROC token) {
    const ProcInstances::Record* record = ProcInstances::Get().Find(token);
    return record ? reinterpret_cast<Proc>(record->target) : nullptr;
}

}  // namespace platform
