// Ellipses: the pixels whose centres lie inside the ellipse inscribed in the box, exactly
// symmetric, clipped, with the outline made of the pixels that have a 4-neighbour outside.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "gdi/Raster.h"
#include "gdi/raster_canvas.h"

using namespace raster_test;
using platform::ScreenRect;
namespace raster = platform::raster;

namespace {

// The rule, pixel by pixel: with W and H the box's size and (dx, dy) the pixel centre's
// doubled offset from the box's centre, inside when dx² H² <= W² H² - dy² W².
bool InEllipse(const ScreenRect& b, int64_t x, int64_t y) {
    // The box is half open. Beyond turning away outside pixels, this keeps |dy| below the height,
    // which the unsigned subtraction at the end relies on.
    if (b.empty() || x < b.left || x >= b.right || y < b.top || y >= b.bottom) return false;
    using U = unsigned __int128;
    const int64_t w = int64_t{b.right} - b.left, h = int64_t{b.bottom} - b.top;
    // Doubling makes both the pixel centre and the box centre whole numbers: for a box from 4 to
    // 8, column 4 gives 9 - 12 = -3.
    const int64_t dx = 2 * x + 1 - (int64_t{b.left} + b.right), dy = 2 * y + 1 - (int64_t{b.top} + b.bottom);
    const U adx = static_cast<U>(dx < 0 ? -dx : dx), ady = static_cast<U>(dy < 0 ? -dy : dy);
    const U W = static_cast<U>(w), H = static_cast<U>(h);
    // The dy term is subtracted on the right because the sum of both terms could pass 128 bits; W²
    // H² alone just fits for sides of 2^32 - 1. For the box 4,4 to 8,8 in row 4, the right side is
    // 256 - 144 = 112: column 4 gives 9 * 16 = 144 and is out, column 5 gives 16 and is in.
    return adx * adx * H * H <= W * W * H * H - ady * ady * W * W;
}

// Neighbours are judged against the box's ellipse, not the clip or the surface, so a cut edge
// gains no outline. Coordinates are widened first, so that stepping by one cannot overflow an int.
bool OnOutline(const ScreenRect& b, int x, int y) {
    return InEllipse(b, x, y) && (!InEllipse(b, int64_t{x} - 1, y) || !InEllipse(b, int64_t{x} + 1, y) ||
                                  !InEllipse(b, x, int64_t{y} - 1) || !InEllipse(b, x, int64_t{y} + 1));
}

// Both ends are included, unlike the right edge of a ScreenRect.
struct Span {
    int y, x0, x1;
};

struct EllipseCase {
    const char* name;
    ScreenRect box;
    std::vector<Span> rows;  // every row that has pixels; all other pixels stay untouched
};

// Rows are in surface coordinates and list what lands on the 16x16 surface. The 3x3 box keeps its
// corners, as 4 * 9 = 36 is within 81 - 36 = 45; the 5x5 box loses them, as 16 * 25 = 400 exceeds
// 625 - 400 = 225.
const EllipseCase kEllipseCases[] = {
    {"zero width", {5, 5, 5, 9}, {}},
    {"zero height", {5, 5, 9, 5}, {}},
    {"negative size", {9, 9, 5, 5}, {}},
    {"one pixel", {5, 5, 6, 6}, {{5, 5, 5}}},
    {"radius 1 is a 2x2 block", {5, 5, 7, 7}, {{5, 5, 6}, {6, 5, 6}}},
    {"radius 2", {4, 4, 8, 8}, {{4, 5, 6}, {5, 4, 7}, {6, 4, 7}, {7, 5, 6}}},
    {"radius 3", {4, 4, 10, 10}, {{4, 5, 8}, {5, 4, 9}, {6, 4, 9}, {7, 4, 9}, {8, 4, 9}, {9, 5, 8}}},
    {"3x3 is a full square", {4, 4, 7, 7}, {{4, 4, 6}, {5, 4, 6}, {6, 4, 6}}},
    {"5x5", {4, 4, 9, 9}, {{4, 5, 7}, {5, 4, 8}, {6, 4, 8}, {7, 4, 8}, {8, 5, 7}}},
    {"8x4", {4, 4, 12, 8}, {{4, 5, 10}, {5, 4, 11}, {6, 4, 11}, {7, 5, 10}}},
    {"1x5 is a column", {4, 4, 5, 9}, {{4, 4, 4}, {5, 4, 4}, {6, 4, 4}, {7, 4, 4}, {8, 4, 4}}},
    {"radius 2 across the surface's corner", {-2, -2, 2, 2}, {{0, 0, 1}, {1, 0, 0}}},
};

class EllipseCases : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseCases, FillsTheHandDerivedRows) {
    const EllipseCase& c = GetParam();
    platform::Pixels p = Canvas(16, 16);
    raster::Ellipse(p, c.box, true, kInk, false, 0, kEverywhere);
    EXPECT_TRUE(Matches(p, [&](int x, int y) {
        for (const Span& s : c.rows)
            if (s.y == y && x >= s.x0 && x <= s.x1) return kInk;
        return kGuard;
    }));
}

INSTANTIATE_TEST_SUITE_P(Raster, EllipseCases, ::testing::ValuesIn(kEllipseCases), [](const auto& info) {
    std::string name = info.param.name;
    // gtest accepts letters, digits and underscores in these names and wants them unique, so case
    // names must still differ after this replacement.
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Random boxes, some running off the surface, with random clips; each seed replays one case.
class RandomEllipses : public ::testing::Test {
protected:
    struct Case {
        ScreenRect box, clip;
    };
    // The order of the draws is part of each case: adding or moving one changes what every later
    // draw of a seed gives.
    static Case Make(unsigned seed, int size) {
        std::mt19937 rng(seed);
        auto coord = [&] { return std::uniform_int_distribution<int>(-10, size + 10)(rng); };
        // Starts at -1, so that empty boxes and boxes of negative size turn up among the others.
        auto extent = [&] { return std::uniform_int_distribution<int>(-1, size)(rng); };
        Case c;
        c.box.left = coord();
        c.box.top = coord();
        c.box.right = c.box.left + extent();
        c.box.bottom = c.box.top + extent();
        // One seed in four draws unclipped. The other clips are 4 to size + 5 pixels a side, so
        // they have an area but may lie partly or wholly off the surface.
        if (seed % 4 == 0) {
            c.clip = kEverywhere;
        } else {
            c.clip.left = coord();
            c.clip.top = coord();
            c.clip.right = c.clip.left + extent() + 5;
            c.clip.bottom = c.clip.top + extent() + 5;
        }
        return c;
    }
    static constexpr int kSize = 40;
    static constexpr unsigned kSeeds = 3000;
};

TEST_F(RandomEllipses, FillMatchesThePixelRuleInsideTheClipOnly) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const Case c = Make(seed, kSize);
        platform::Pixels p = Canvas(kSize, kSize);
        raster::Ellipse(p, c.box, true, kInk, false, 0, c.clip);
        ASSERT_TRUE(
            Matches(p, [&](int x, int y) { return Inside(c.clip, x, y) && InEllipse(c.box, x, y) ? kInk : kGuard; }))
            << "seed " << seed;
    }
}

TEST_F(RandomEllipses, OutlineIsThePixelsWithANeighbourOutside) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const Case c = Make(seed, kSize);
        platform::Pixels p = Canvas(kSize, kSize);
        raster::Ellipse(p, c.box, true, kInk, true, kPen, c.clip);
        ASSERT_TRUE(Matches(p,
                            [&](int x, int y) {
                                // The clip is tested apart from the outline rule: a pixel beside
                                // the clip's edge but inside the ellipse must stay ink, not turn
                                // into pen.
                                if (!Inside(c.clip, x, y) || !InEllipse(c.box, x, y)) return kGuard;
                                return OnOutline(c.box, x, y) ? kPen : kInk;
                            }))
            << "seed " << seed;
        // Without a fill the interior keeps what was there.
        platform::Pixels q = Canvas(kSize, kSize);
        raster::Ellipse(q, c.box, false, 0, true, kPen, c.clip);
        ASSERT_TRUE(
            Matches(q, [&](int x, int y) { return Inside(c.clip, x, y) && OnOutline(c.box, x, y) ? kPen : kGuard; }))
            << "seed " << seed;
    }
}

// Mirror symmetry about both axes of the box, checked on the drawn pixels alone.
TEST_F(RandomEllipses, MirrorImagesAboutBothAxes) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> extent(1, 60), offset(0, 3);
        // At most 3 + 60 = 63, so the whole box lies on the 64x64 surface and each mirror image
        // can be read.
        const int w = extent(rng), h = extent(rng), left = offset(rng), top = offset(rng);
        const ScreenRect box{left, top, left + w, top + h};
        platform::Pixels p = Canvas(64, 64);
        raster::Ellipse(p, box, true, kInk, seed % 2 == 0, kPen, kEverywhere);
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x) {
                // Columns run from left to left + w - 1, and a column and its mirror add up to the
                // sum of those two: with left 2 and w 5, column 2 pairs with 6, and 4 with itself.
                const int mx = 2 * left + w - 1 - x, my = 2 * top + h - 1 - y;
                ASSERT_EQ(p.at(x, y), p.at(mx, y)) << "seed " << seed << " at " << x << "," << y;
                ASSERT_EQ(p.at(x, y), p.at(x, my)) << "seed " << seed << " at " << x << "," << y;
            }
    }
}

// Discs of every radius the sphere painter draws: exactly 2k rows, the widest 2k pixels.
TEST(RasterEllipse, DiscOfRadiusKSpansTwoKRowsAndColumns) {
    // At k = 201 the box runs from 1 to 403, which leaves a ring of guard pixels where an overrun
    // would be counted. The end rows are not empty, since a pixel beside the axis needs 1 <= 4k² -
    // (2k - 1)² = 4k - 1; the rows beside the centre are full, since (2k - 1)² <= 4k² - 1.
    for (int k = 1; k <= 201; ++k) {
        platform::Pixels p = Canvas(404, 404);
        raster::Ellipse(p, {202 - k, 202 - k, 202 + k, 202 + k}, true, kInk, false, 0, kEverywhere);
        int rows = 0, widest = 0;
        for (int y = 0; y < 404; ++y) {
            int width = 0;
            for (int x = 0; x < 404; ++x) width += p.at(x, y) == kInk;
            rows += width > 0;
            widest = std::max(widest, width);
        }
        ASSERT_EQ(rows, 2 * k) << "radius " << k;
        ASSERT_EQ(widest, 2 * k) << "radius " << k;
    }
}

// Boxes too large for 64-bit products take the wide path and still follow the rule.
TEST(RasterEllipse, HugeBoxesFollowTheRule) {
    // The widest sides are 2^32 - 1, more than an int holds. The surface shows a small window of
    // each ellipse: for the box with rows 0 to 12 across the full int range, rows 0 and 11 are pen
    // throughout and rows 1 to 10 ink.
    const ScreenRect boxes[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {-100000, 3, 100020, 17},
        {INT_MIN, 0, INT_MAX, 12},
        {5, -70000, 30, 70011},
        {-2147483000, -5, 2147483000, 9},
    };
    for (const ScreenRect& box : boxes) {
        platform::Pixels p = Canvas(40, 20);
        raster::Ellipse(p, box, true, kInk, true, kPen, kEverywhere);
        EXPECT_TRUE(Matches(
            p, [&](int x, int y) { return InEllipse(box, x, y) ? (OnOutline(box, x, y) ? kPen : kInk) : kGuard; }))
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
}

TEST(RasterEllipse, NeitherFillNorOutlineDrawsNothing) {
    platform::Pixels p = Canvas(10, 10);
    // Real colours are passed with both flags off, so drawing in spite of a flag would show
    // against the guard.
    raster::Ellipse(p, {1, 1, 9, 9}, false, kInk, false, kPen, kEverywhere);
    EXPECT_TRUE(Matches(p, [](int, int) { return kGuard; }));
}

}  // namespace
