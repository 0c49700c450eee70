// A table of objects of one kind, named by 16-bit handles from a range of their own.
//
// Handles are handed out round the range, so a freed handle comes back only after every
// other one has been used: a caller that keeps a stale handle finds no object behind it
// instead of someone else's. 0 is never in a range, so it is never valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class HandleTable {
public:
    HandleTable(uint16_t first, uint16_t count) : first_(first), slots_(count) {}

    // The handle of the new object, or 0 when the range is full.
    uint16_t Add(T value) {
        for (size_t tried = 0; tried < slots_.size(); ++tried) {
            size_t index = next_;
            next_ = (next_ + 1) % slots_.size();
            if (!slots_[index].live) {
                slots_[index].live = true;
                slots_[index].value = std::move(value);
                ++live_;
                return static_cast<uint16_t>(first_ + index);
            }
        }
        return 0;
    }

    T* Find(uint16_t handle) {
        if (handle < first_ || handle - first_ >= static_cast<int>(slots_.size())) return nullptr;
        Slot& slot = slots_[handle - first_];
        return slot.live ? &slot.value : nullptr;
    }

    bool Remove(uint16_t handle) {
        if (!Find(handle)) return false;
        Slot& slot = slots_[handle - first_];
        slot.live = false;
        slot.value = T{};
        --live_;
        return true;
    }

    // Forgets every object; the next handle starts the range again, as after boot.
    void Clear() {
        for (Slot& slot : slots_) {
            slot.live = false;
            slot.value = T{};
        }
        next_ = 0;
        live_ = 0;
    }

    size_t Live() const { return live_; }

private:
    struct Slot {
        bool live = false;
        T value{};
    };
    uint16_t first_;
    std::vector<Slot> slots_;
    size_t next_ = 0;
    size_t live_ = 0;
};

}  // namespace platform
