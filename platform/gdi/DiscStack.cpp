#include "gdi/DiscStack.h"

#include <algorithm>
#include <cstring>

#include "gdi/FigurePainter.h"
#include "gdi/RasterClip.h"
#include "gdi/RasterEllipseRows.h"

namespace platform::raster::detail {
namespace {

// The row painting below is built twice, for the baseline instruction set (a store of eight
// pixels is two of four) and for AVX2 (one), and the machine's own is picked once.
#define RUVA_INLINE inline __attribute__((always_inline))

using V8 = uint32_t __attribute__((vector_size(32)));
using V8i = int32_t __attribute__((vector_size(32)));
constexpr V8i kLanes = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kStore = 8;  // pixels a store writes

RUVA_INLINE void Splat(V8& v, uint32_t c) {
    const V8 one = {c};
#if defined(__clang__)
    v = __builtin_shufflevector(one, one, 0, 0, 0, 0, 0, 0, 0, 0);
#else
    v = __builtin_shuffle(one, V8{});
#endif
}

// The lanes [from, to) of v (counted from the register's first pixel, either end possibly
// outside it) set to colour.
RUVA_INLINE void Blend(V8& v, int64_t from, int64_t to, uint32_t color) {
    const V8 in = reinterpret_cast<V8>((kLanes >= static_cast<int32_t>(from)) & (kLanes < static_cast<int32_t>(to)));
    V8 c;
    Splat(c, color);
    v = (c & in) | (v & ~in);
}

struct Frame {
    Pixels* surface;
    const int16_t* lefts;
    const DiscStack::Disc* discs;
    const int32_t* from;  // per disc, its first half-row
    size_t count;
    ScreenRect box;      // the first (largest) disc's
    ScreenRect area;     // inside the surface
    int64_t first, end;  // the half-rows painted
};

// One half-row, its values copied out of the frame so that they stay in registers (the
// pixel stores could otherwise be taken to change them). The spans of discs of one centre
// lie symmetrically about the middle of the boxes' columns: [mid + e, mid + odd - e) for a
// span whose left end is e from mid, odd being 1 when the boxes' widths are odd.
struct HalfRow {
    uint32_t* a;          // the upper row, or the lower where the upper is outside the area
    uint32_t* b;          // the lower row, or the upper
    const int16_t* left;  // the spans' left ends in this half-row, less mid: left[disc.left]
    const DiscStack::Disc* disc;
    size_t count;  // the discs that cross it
    int64_t mid, odd;
    int64_t from, to;  // the area's columns
};

RUVA_INLINE void Put(const HalfRow& h, int64_t x, const V8& v) {
    std::memcpy(h.a + x, &v, sizeof v);
    std::memcpy(h.b + x, &v, sizeof v);
}

// Pixels [from, to) of colour v, at least a store wide.
RUVA_INLINE void FillWide(const HalfRow& h, int64_t from, int64_t to, const V8& v) {
    Put(h, from, v);
    for (int64_t x = from + kStore; x < to - kStore; x += kStore) Put(h, x, v);
    Put(h, to - kStore, v);
}

// The first n lanes of v (n < 8) at x: for a row narrower than a store.
RUVA_INLINE void PutFirst(const HalfRow& h, int64_t x, const V8& v, int64_t n) {
    uint32_t lanes[kStore];
    std::memcpy(lanes, &v, sizeof v);
    for (int64_t i = 0; i < n; ++i) {
        h.a[x + i] = lanes[i];
        h.b[x + i] = lanes[i];
    }
}

// Disc d's span [l, r), clamped to the area's columns when kClamp.
template <bool kClamp>
RUVA_INLINE void Ends(const HalfRow& h, const DiscStack::Disc* d, int64_t& l, int64_t& r) {
    const int64_t e = h.left[d->left];
    l = h.mid + e;
    r = h.mid + h.odd - e;
    if (kClamp) {
        l = std::clamp(l, h.from, h.to);
        r = std::clamp(r, h.from, h.to);
    }
}

// From disc d (whose span is [l0, r0)) on, all of them inside a register at x: disc d's
// colour, the later discs' spans laid over it.
template <bool kClamp>
RUVA_INLINE void Gather(const HalfRow& h, const DiscStack::Disc* d, const DiscStack::Disc* last, int64_t x, V8& c) {
    Splat(c, d->color);
    while (d != last) {
        ++d;
        int64_t l, r;
        Ends<kClamp>(h, d, l, r);
        Blend(c, l - x, r - x, d->color);
    }
}

// The discs that cross a half-row, each but the last nested in the one before. The pieces of
// disc d lie outside disc d + 1's span; while that span is at least a store wide, each piece
// is one store from its outer end (a store and its run-on lie inside disc d's span, and
// whatever of disc d + 1's span they cover is written again). Where the next span is
// narrower than a store, disc d's span is filled and the rest goes into one register, laid
// over it. This is the way for rows that the area's columns cut; PaintOpen below is the
// short way for the others.
RUVA_INLINE void PaintCut(const HalfRow& h) {
    const DiscStack::Disc* d = h.disc;
    const DiscStack::Disc* const last = d + h.count - 1;
    V8 c;
    int64_t l0, r0;
    Ends<true>(h, d, l0, r0);
    if (r0 - l0 < kStore) {
        Gather<true>(h, d, last, l0, c);
        PutFirst(h, l0, c, r0 - l0);
        return;
    }
    int64_t l1 = 0, r1 = 0;
    for (; d != last; ++d) {
        Ends<true>(h, d + 1, l1, r1);
        if (r1 - l1 < kStore) break;
        Splat(c, d->color);
        Put(h, l0, c);
        Put(h, r0 - kStore, c);
        // A piece longer than a store: the rest of it, the left piece onwards and the right
        // piece backwards, each store still inside this disc's span.
        for (int64_t x = l0 + kStore; x < l1; x += kStore) Put(h, x, c);
        for (int64_t x = r0 - 2 * kStore; x > r1 - kStore; x -= kStore) Put(h, x, c);
        l0 = l1;
        r0 = r1;
    }
    Splat(c, d->color);
    FillWide(h, l0, r0, c);
    if (d != last) {
        // The next disc's span is narrower than a store: it and all inside it in a register
        // that lies inside this disc's span.
        const int64_t at = std::min(l1, r0 - kStore);
        Gather<true>(h, d, last, at, c);
        Put(h, at, c);
    }
}

// Eight pixels in the opposite order.
RUVA_INLINE void Reverse(V8& v) {
#if defined(__clang__)
    v = __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
#else
    v = __builtin_shuffle(v, V8{7, 6, 5, 4, 3, 2, 1, 0});
#endif
}

// What of a half-row Mirror below has still to copy; nothing when a is null.
struct Mirrored {
    uint32_t* a = nullptr;
    uint32_t* b = nullptr;
    int64_t from = 0, mid = 0, odd = 0;
};

// A half-row that lies inside the area's columns is a mirror image about the middle, and its
// lower row the same as its upper: only the left pieces of the upper row are painted (one
// store each, as in PaintCut, the run-on of the last ones reaching past the middle), then
// the picture so far is copied to the lower row and, reversed, to the right halves of both
// (by Mirror, on what this returns).
RUVA_INLINE Mirrored PaintOpen(const HalfRow& h) {
    const DiscStack::Disc* d = h.disc;
    const DiscStack::Disc* const last = d + h.count - 1;
    const int64_t mid = h.mid, outer = h.left[d->left];
    V8 c;
    if (h.odd - 2 * outer < kStore) {
        Gather<false>(h, d, last, mid + outer, c);
        PutFirst(h, mid + outer, c, h.odd - 2 * outer);
        return {};
    }
    // The hot loop: disc d's left piece's store at mid + e0, e0 its left end less mid.
    uint32_t* const middle = h.a + mid;
    int64_t e0 = outer;
    for (; d != last; ++d) {
        const int64_t e1 = h.left[d[1].left];
        if (e1 > -kStore / 2) break;  // the next span narrower than a store
        Splat(c, d->color);
        std::memcpy(middle + e0, &c, sizeof c);
        if (e1 - e0 > kStore) [[unlikely]]
            for (int64_t x = e0 + kStore; x < e1; x += kStore) std::memcpy(middle + x, &c, sizeof c);
        e0 = e1;
    }
    // Disc d's span whole, and inside it, where the next span is narrower than a store, that
    // and all inside it in one register.
    const int64_t l0 = mid + e0, r0 = mid + h.odd - e0;
    Splat(c, d->color);
    std::memcpy(h.a + l0, &c, sizeof c);
    for (int64_t x = l0 + kStore; x < r0 - kStore; x += kStore) std::memcpy(h.a + x, &c, sizeof c);
    std::memcpy(h.a + (r0 - kStore), &c, sizeof c);
    if (d != last) {
        int64_t l1, r1;
        Ends<false>(h, d + 1, l1, r1);
        const int64_t at = std::min(l1, r0 - kStore);
        Gather<false>(h, d, last, at, c);
        std::memcpy(h.a + at, &c, sizeof c);
    }
    return {h.a, h.b, mid + outer, mid, h.odd};
}

// Now [from, mid + odd + 4) of row a is as it must be (the right pieces missing lie beyond
// the last disc filled whole, at least 4 from the middle). Blocks of eight from it, from the
// outer end in, go to row b as they are and to both rows' right halves reversed: pixel x
// mirrors to 2 mid + odd - 1 - x. This is done a half-row late: reading back pixels just
// stored waits for the stores, the more so the newer they are.
RUVA_INLINE void Mirror(const Mirrored& m) {
    const int64_t mirror = 2 * m.mid + m.odd - kStore;
    const auto block = [&](int64_t x) {
        V8 v;
        std::memcpy(&v, m.a + x, sizeof v);
        std::memcpy(m.b + x, &v, sizeof v);
        Reverse(v);
        std::memcpy(m.a + (mirror - x), &v, sizeof v);
        std::memcpy(m.b + (mirror - x), &v, sizeof v);
    };
    for (int64_t x = m.from; x < m.mid - kStore / 2; x += kStore) block(x);
    block(m.mid - kStore / 2);
}

RUVA_INLINE void PaintHalfRows(const Frame& f) {
    const int64_t sum = int64_t{f.box.left} + f.box.right, mid = sum >> 1, odd = sum & 1;
    size_t n = 0;
    Mirrored late;
    for (int64_t u = f.first; u < f.end; ++u) {
        const int64_t ya = f.box.top + u, yb = f.box.bottom - 1 - u;
        const bool inA = ya >= f.area.top && ya < f.area.bottom, inB = yb >= f.area.top && yb < f.area.bottom;
        if (!inA && !inB) continue;
        while (n < f.count && f.from[n] <= u) ++n;
        const HalfRow h{Row(*f.surface, static_cast<int>(inA ? ya : yb)),
                        Row(*f.surface, static_cast<int>(inB ? yb : ya)),
                        f.lefts + u,
                        f.discs,
                        n,
                        mid,
                        odd,
                        f.area.left,
                        f.area.right};
        // The outermost span tells whether any needs clamping.
        const int64_t e = h.left[f.discs[0].left];
        Mirrored now;
        if (mid + e < f.area.left || mid + odd - e > f.area.right)
            PaintCut(h);
        else
            now = PaintOpen(h);
        if (late.a) Mirror(late);
        late = now;
    }
    if (late.a) Mirror(late);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void PaintHalfRowsAvx2(const Frame& f) { PaintHalfRows(f); }
#define RUVA_HAVE_AVX2 1
#endif

void PaintHalfRowsBaseline(const Frame& f) { PaintHalfRows(f); }

using PaintFunction = void (*)(const Frame&);

PaintFunction WidestPainting() {
#ifdef RUVA_HAVE_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return PaintHalfRowsAvx2;
#endif
    return PaintHalfRowsBaseline;
}

PaintFunction paintHalfRows = WidestPainting();

}  // namespace

bool DiscStack::UseBaseline(bool baseline) {
    const PaintFunction widest = WidestPainting();
    paintHalfRows = baseline ? PaintHalfRowsBaseline : widest;
    return widest != PaintHalfRowsBaseline;
}

uint32_t DiscStack::NewLefts(int w) {
    const size_t size = static_cast<size_t>(w);
    if (start_.size() <= size) start_.resize(size + 1, 0);
    const uint32_t at = static_cast<uint32_t>(lefts_.size());
    // The rasterizer's own rule: a span is its reach plus one wide, 2 k + odd.
    const EllipseRows rows(ScreenRect{0, 0, w, w});
    for (int t = 0; t < (w + 1) / 2; ++t)
        lefts_.push_back(static_cast<int16_t>(-((rows.Reach(rows.Limit(t)) + 1) / 2)));
    start_[size] = at + 1;
    return at;
}

void DiscStack::Paint(Pixels& surface, const Figure* figures, const uint32_t* order, size_t count,
                      const ScreenRect& area) {
    if (count == 0) return;
    const ScreenRect& box = figures[order[0]].box;
    discs_.resize(count);
    from_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Figure& f = figures[order[i]];
        const int32_t from = f.box.top - box.top;
        discs_[i] = {static_cast<int32_t>(Lefts(f.box.right - f.box.left)) - from, f.color};
        from_[i] = from;
    }
    Frame frame{&surface, lefts_.data(), discs_.data(), from_.data(), count, box, area, 0, 0};
    // The half-rows whose upper row, or whose lower row, lies in the area.
    const int64_t half = (int64_t{box.bottom} - box.top + 1) / 2;
    frame.first = std::max<int64_t>(0, std::min(int64_t{area.top} - box.top, int64_t{box.bottom} - area.bottom));
    frame.end = std::min(half, std::max(int64_t{area.bottom} - box.top, int64_t{box.bottom} - area.top));
    paintHalfRows(frame);
}

}  // namespace platform::raster::detail
