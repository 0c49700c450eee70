// Helpers shared by the rasterizer's routines: every primitive first narrows its work to
// the pixels that lie inside both the clip rectangle and the surface, then fills runs of
// pixels row by row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "gdi/Pixels.h"

namespace platform::raster::detail {

// A surface whose size and pixel store disagree is treated as having no pixels, so that a
// malformed surface is never written out of bounds.
inline bool Usable(const Pixels& surface) {
    return surface.width > 0 && surface.height > 0 &&
           surface.data.size() >= static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
}

// The rectangle of pixels that a primitive may touch: clip, cut to the surface.
inline ScreenRect Writable(const Pixels& surface, const ScreenRect& clip) {
    if (!Usable(surface)) return {};
    return {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, surface.width),
            std::min(clip.bottom, surface.height)};
}

inline ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

inline uint32_t* Row(Pixels& surface, int y) {
    return surface.data.data() + static_cast<size_t>(y) * static_cast<size_t>(surface.width);
}

inline const uint32_t* Row(const Pixels& surface, int y) {
    return surface.data.data() + static_cast<size_t>(y) * static_cast<size_t>(surface.width);
}

// Sets n pixels to color. wchar_t is 32 bits here, so the C library's wmemset does it, with
// the widest stores the machine offers: four times faster than a loop the compiler
// vectorises for the baseline instruction set.
static_assert(sizeof(wchar_t) == sizeof(uint32_t), "pixel runs are filled as wide characters");
inline void FillPixels(uint32_t* first, size_t n, uint32_t color) {
    std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(color), n);
}

}  // namespace platform::raster::detail
