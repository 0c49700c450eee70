// The drawing layer's picture types: a pixel buffer and a rectangle on it. Surfaces, the
// screen and the drivers that show it all use these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// 32-bit XRGB pixels, row after row, no padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> data;
    uint32_t& at(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

}  // namespace platform
