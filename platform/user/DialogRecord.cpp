#include "user/DialogRecord.h"

#include "kernel/Current.h"

namespace platform {

DialogTable& DialogTable::Get() { return Current<DialogTable>::Get(); }

DialogRecord* DialogTable::Find(HWND dialog) {
    auto it = records_.find(dialog);
    return it == records_.end() ? nullptr : &it->second;
}

DialogRecord& DialogTable::Add(HWND dialog) {
    // A handle of a window that died without its record being dropped starts afresh.
    records_[dialog] = DialogRecord{};
    return records_[dialog];
}

void DialogTable::Remove(HWND dialog) { records_.erase(dialog); }

}  // namespace platform
