/*
 * Issues, finds and retires the tokens that stand for task procedures. Make appends a record and
 * indexes it twice, by its address for Find and by its far address for FindFar. Free removes both
 * index entries but leaves the record in place, so its address is not given out again.
 */
#include "kernel/ProcInstances.h"

#include "kernel/Current.h"
#include "kernel/FaultInjection.h"
#include "kernel/LiveObjects.h"

namespace platform {

ProcInstances& ProcInstances::Get() { return Current<ProcInstances>::Get(); }

FARPROC ProcInstances::Make(FARPROC target, HINSTANCE instance) {
    if (!target) return nullptr;
    Record& record = records_.emplace_back();
    record.target = target;
    record.instance = instance;
    // A selector:offset of our own, high word 0x0F00 and up, never 0.
    record.farAddress = static_cast<LPARAM>(0x0F000000u + (++nextFar_ << 4));
    record.live = true;
    live_[&record] = &record;
    // The counter is raised before use, so the first key is 0x0F000010 and the next 0x0F000020.
    byFar_[record.farAddress] = &record;
    ++Live().procInstances;
    return TokenOf(&record);
}

bool ProcInstances::Free(FARPROC token) {
    auto it = live_.find(reinterpret_cast<const void*>(token));
    // A null, unknown or already freed token ends here, so the live count drops once for each
    // record.
    if (it == live_.end()) return false;
    it->second->live = false;
    byFar_.erase(it->second->farAddress);
    live_.erase(it);
    --Live().procInstances;
    return true;
}

const ProcInstances::Record* ProcInstances::Find(FARPROC token) const {
    auto it = live_.find(reinterpret_cast<const void*>(token));
    return it == live_.end() ? nullptr : it->second;
}

const ProcInstances::Record* ProcInstances::FindFar(LPARAM farAddress) const {
    auto it = byFar_.find(farAddress);
    return it == byFar_.end() ? nullptr : it->second;
}

FARPROC ProcInstances::TokenOf(const Record* record) const {
    return reinterpret_cast<FARPROC>(const_cast<Record*>(record));
}

}  // namespace platform

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance) {
    // Zero makes the call fail, a positive number counts down to that, and a negative one sets no
    // limit.
    int& left = platform::Faults().procInstanceSuccessesLeft;
    if (left == 0) return nullptr;
    if (left > 0) --left;
    return platform::ProcInstances::Get().Make(proc, instance);
}

void FreeProcInstance(FARPROC procInstance) { platform::ProcInstances::Get().Free(procInstance); }
