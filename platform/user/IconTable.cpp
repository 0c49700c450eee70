/*
 * Hands out icon handles that are positions in a growing vector, with a map from key to handle so
 * that a key is stored once.
 */
#include "user/IconTable.h"

#include "kernel/Current.h"

namespace platform {

IconTable& IconTable::Get() { return Current<IconTable>::Get(); }

HICON IconTable::Cached(uint32_t key) const {
    auto found = byKey_.find(key);
    return found == byKey_.end() ? 0 : found->second;
}

HICON IconTable::Add(uint32_t key, IconImage image) {
    if (HICON known = Cached(key)) return known;
    if (images_.size() >= kMax) return 0;
    images_.push_back(std::move(image));
    // The first image gets 0x7001; the last that fits, number 0x0800, gets 0x7800.
    HICON handle = static_cast<HICON>(kFirst + images_.size() - 1);
    byKey_[key] = handle;
    return handle;
}

// The pointer holds only until the next Add, which may move the images.
const IconImage* IconTable::Find(HICON icon) const {
    if (icon < kFirst || static_cast<size_t>(icon - kFirst) >= images_.size()) return nullptr;
    return &images_[icon - kFirst];
}

}  // namespace platform
