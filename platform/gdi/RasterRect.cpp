// Rectangle fills: the pixels of [left, right) x [top, bottom) that the clip lets through.
#include "gdi/Raster.h"
#include "gdi/RasterClip.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::raster {

namespace {

// Runs of at least this many pixels (4 MiB) are written with streaming stores. A run that
// large outgrows the caches, and ordinary stores read every line before they overwrite it;
// streaming stores only write, which halves the time of a whole-screen clear at 3840x2160.
constexpr size_t kStreamedPixels = size_t{1} << 20;

void FillRun(uint32_t* first, size_t n, uint32_t color) {
#if defined(__SSE2__)
    if (n >= kStreamedPixels) {
        // Plain stores up to the first 16-byte boundary (a pixel is 4-byte aligned), then
        // 64 bytes a step, then the tail.
        while (reinterpret_cast<uintptr_t>(first) % 16 != 0) {
            *first++ = color;
            --n;
        }
        const __m128i v = _mm_set1_epi32(static_cast<int>(color));
        for (; n >= 16; n -= 16, first += 16) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(first), v);
            _mm_stream_si128(reinterpret_cast<__m128i*>(first + 4), v);
            _mm_stream_si128(reinterpret_cast<__m128i*>(first + 8), v);
            _mm_stream_si128(reinterpret_cast<__m128i*>(first + 12), v);
        }
        // Streaming stores are weakly ordered: fence them before anything else reads the
        // pixels, the display server through shared memory included.
        _mm_sfence();
    }
#endif
    detail::FillPixels(first, n, color);
}

}  // namespace

void FillRect(Pixels& surface, const ScreenRect& rect, uint32_t color, const ScreenRect& clip) {
    const ScreenRect area = detail::Intersect(rect, detail::Writable(surface, clip));
    if (area.empty()) return;
    const int width = area.right - area.left;
    // Rows as wide as the surface follow one another in memory: one run.
    if (width == surface.width) {
        FillRun(detail::Row(surface, area.top), static_cast<size_t>(width) * (area.bottom - area.top), color);
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) FillRun(detail::Row(surface, y) + area.left, width, color);
}

void InvertRect(Pixels& surface, const ScreenRect& rect, const ScreenRect& clip) {
    const ScreenRect area = detail::Intersect(rect, detail::Writable(surface, clip));
    if (area.empty()) return;
    // Only the colour bits flip; the unused top byte of an XRGB pixel stays as it was.
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = detail::Row(surface, y);
        for (int x = area.left; x < area.right; ++x) row[x] ^= 0x00FFFFFFu;
    }
}

}  // namespace platform::raster
