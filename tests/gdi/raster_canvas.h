// A small surface for rasterizer tests: a guard colour everywhere, so that any pixel a
// primitive touches outside the expected set, one-pixel overruns included, shows up.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "gdi/Pixels.h"

namespace raster_test {

constexpr uint32_t kGuard = 0xA5123456u;  // the top byte set too: primitives must keep it
constexpr uint32_t kInk = 0x00FF0000u;
constexpr uint32_t kPen = 0x000000FFu;
constexpr platform::ScreenRect kEverywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

inline platform::Pixels Canvas(int width, int height, uint32_t fill = kGuard) {
    platform::Pixels p;
    p.width = width;
    p.height = height;
    p.data.assign(static_cast<size_t>(width) * height, fill);
    return p;
}

// Checks every pixel: expected(x, y) gives the colour it must have. Reports the first few
// wrong pixels and, for a small surface, a picture of it.
inline ::testing::AssertionResult Matches(const platform::Pixels& p,
                                          const std::function<uint32_t(int, int)>& expected) {
    int wrong = 0;
    std::string report;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != expected(x, y) && ++wrong <= 5)
                report += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    if (wrong == 0) return ::testing::AssertionSuccess();
    std::string picture;
    if (p.width <= 64 && p.height <= 64) {
        for (int y = 0; y < p.height; ++y) {
            picture += "\n";
            for (int x = 0; x < p.width; ++x)
                picture += p.at(x, y) == kGuard ? '.' : p.at(x, y) == kInk ? '#' : p.at(x, y) == kPen ? 'o' : '?';
        }
    }
    return ::testing::AssertionFailure() << wrong << " wrong pixels, first at" << report << picture;
}

inline bool Inside(const platform::ScreenRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace raster_test
