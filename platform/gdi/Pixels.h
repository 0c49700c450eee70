// The drawing layer's picture types: a pixel buffer and a rectangle on it. Surfaces, the
// screen and the drivers that show it all use these.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

namespace platform {

// Memory for pictures from elsewhere than the heap: a display driver lends memory that
// the display server shares, so that the screen's picture is read and shown in place.
class PixelMemory {
public:
    // Room for bytes, or null when there is none: the heap serves instead.
    virtual void* Lend(size_t bytes) = 0;
    // Takes back what Lend gave; false for memory that is not its own.
    virtual bool Return(void* memory, size_t bytes) = 0;

protected:
    ~PixelMemory() = default;
};

// The heap, or a PixelMemory when one is given. A moved picture keeps its memory; a copy
// goes to the heap.
template <class T>
struct PixelAllocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    PixelMemory* memory = nullptr;

    PixelAllocator() = default;
    explicit PixelAllocator(PixelMemory* from) : memory(from) {}
    template <class U>
    PixelAllocator(const PixelAllocator<U>& other) : memory(other.memory) {}

    T* allocate(size_t n) {
        if (memory)
            if (void* lent = memory->Lend(n * sizeof(T))) return static_cast<T*>(lent);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (!memory || !memory->Return(p, n * sizeof(T))) ::operator delete(p);
    }
    PixelAllocator select_on_container_copy_construction() const { return {}; }
    template <class U>
    bool operator==(const PixelAllocator<U>& other) const {
        return memory == other.memory;
    }
};

using PixelData = std::vector<uint32_t, PixelAllocator<uint32_t>>;

inline bool operator==(const PixelData& a, const std::vector<uint32_t>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// 32-bit XRGB pixels, row after row, no padding.
struct Pixels {
    int width = 0;
    int height = 0;
    PixelData data;
    uint32_t& at(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

}  // namespace platform
