// A table of objects of one kind, named by 16-bit handles from a range of their own.
//
// Handles are handed out round the range, so a freed handle comes back only after every
// other one has been used: a caller that keeps a stale handle finds no object behind it
// instead of someone else's. 0 is never in a range, so it is never valid.
//
// The objects themselves sit packed at the front of their store, a freed place taken again
// first, so that a program that makes and deletes an object over and over touches the same
// few places instead of walking the whole range. The store never grows past one place a
// handle, so a live object never moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class HandleTable {
public:
    HandleTable(uint16_t first, uint16_t count) : first_(first), count_(count), placeOf_(count, kNone) {
        objects_.reserve(count);
        free_.reserve(count);
    }

    // The handle of the new object, or 0 when the range is full.
    uint16_t Add(T value) {
        uint16_t handle = 0;
        if (T* made = Make(handle)) *made = std::move(value);
        return handle;
    }

    // A new object as T{} makes it, for the caller to fill in where it lies, and its handle
    // in handle; nullptr (and handle 0) when the range is full.
    T* Make(uint16_t& handle) {
        handle = 0;
        for (size_t tried = 0; tried < placeOf_.size(); ++tried) {
            size_t index = next_;
            if (++next_ == placeOf_.size()) next_ = 0;
            if (placeOf_[index] != kNone) continue;
            // A free place holds a T{} already: Remove left it so.
            if (free_.empty()) {
                placeOf_[index] = static_cast<uint16_t>(objects_.size());
                objects_.emplace_back();
            } else {
                placeOf_[index] = free_.back();
                free_.pop_back();
            }
            handle = static_cast<uint16_t>(first_ + index);
            return &objects_[placeOf_[index]];
        }
        return nullptr;
    }

    T* Find(uint16_t handle) {
        // Below the range, the difference wraps round past every index.
        const uint16_t index = static_cast<uint16_t>(handle - first_);
        if (index >= count_) return nullptr;
        const uint16_t place = placeOf_[index];
        return place == kNone ? nullptr : &objects_[place];
    }

    bool Remove(uint16_t handle) {
        if (!Find(handle)) return false;
        uint16_t& place = placeOf_[handle - first_];
        objects_[place] = T{};
        free_.push_back(place);
        place = kNone;
        return true;
    }

    // Forgets every object; the next handle starts the range again, as after boot.
    void Clear() {
        placeOf_.assign(placeOf_.size(), kNone);
        objects_.clear();
        free_.clear();
        next_ = 0;
    }

    size_t Live() const { return objects_.size() - free_.size(); }

private:
    static constexpr uint16_t kNone = 0xFFFF;  // no range holds this many handles
    uint16_t first_, count_;
    std::vector<uint16_t> placeOf_;  // per handle, where its object is in objects_, or kNone
    std::vector<T> objects_;
    std::vector<uint16_t> free_;  // places in objects_ whose object was removed
    size_t next_ = 0;
};

}  // namespace platform
