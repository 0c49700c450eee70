// Polygons: scanline fill by the even-odd and nonzero rules at pixel centres, outlined with
// lines between consecutive points.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "gdi/Raster.h"
#include "gdi/raster_canvas.h"

using namespace raster_test;
using platform::ScreenRect;
using platform::raster::FillRule;
using platform::raster::IntPoint;
namespace raster = platform::raster;

namespace {

// '#' fill, 'o' outline, '.' untouched.
uint32_t FromPicture(const char* const* rows, int x, int y) {
    const char c = rows[y][x];
    return c == '#' ? kInk : c == 'o' ? kPen : kGuard;
}

// The spin control's arrows on a 15 x 15 client area mapped one to one.
TEST(RasterPolygon, SpinArrowsOnFifteenPixels) {
    const IntPoint up[] = {{7, 1}, {3, 5}, {11, 5}};
    const IntPoint down[] = {{7, 13}, {3, 9}, {11, 9}};
    static const char* const picture[15] = {
        "...............",  //
        ".......o.......",  // up arrow's apex (7, 1)
        "......o#o......",  //
        ".....o###o.....",  //
        "....o#####o....",  //
        "...ooooooooo...",  // base corners (3, 5) and (11, 5)
        "...............",  //
        "...............",  //
        "...............",  //
        "...ooooooooo...",  // down arrow's base corners (3, 9) and (11, 9)
        "....o#####o....",  //
        ".....o###o.....",  //
        "......o#o......",  //
        ".......o.......",  // down arrow's apex (7, 13)
        "...............",
    };
    platform::Pixels p = Canvas(15, 15);
    raster::Polygon(p, up, 3, FillRule::Alternate, true, kInk, true, kPen, kEverywhere);
    raster::Polygon(p, down, 3, FillRule::Alternate, true, kInk, true, kPen, kEverywhere);
    EXPECT_TRUE(Matches(p, [&](int x, int y) { return FromPicture(picture, x, y); }));
}

// An axis-aligned rectangle as a polygon fills what FillRect fills: [left, right) x [top, bottom).
TEST(RasterPolygon, RectangleFillsLikeFillRect) {
    const IntPoint corners[] = {{2, 3}, {9, 3}, {9, 8}, {2, 8}};
    platform::Pixels p = Canvas(12, 12), q = Canvas(12, 12);
    raster::Polygon(p, corners, 4, FillRule::Alternate, true, kInk, false, 0, kEverywhere);
    raster::FillRect(q, {2, 3, 9, 8}, kInk, kEverywhere);
    EXPECT_EQ(p.data, q.data);
}

// Two triangles that split a rectangle along its diagonal tile it: no pixel in both, none left out.
TEST(RasterPolygon, TrianglesSharingAnEdgeTileWithoutGapOrOverlap) {
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coord(-5, 35);
        const int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        const IntPoint first[] = {{a, b}, {c, b}, {c, d}}, second[] = {{a, b}, {c, d}, {a, d}};
        platform::Pixels p = Canvas(30, 30), q = Canvas(30, 30), whole = Canvas(30, 30);
        raster::Polygon(p, first, 3, FillRule::Alternate, true, kInk, false, 0, kEverywhere);
        raster::Polygon(q, second, 3, FillRule::Winding, true, kInk, false, 0, kEverywhere);
        raster::FillRect(whole, {std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d)}, kInk, kEverywhere);
        ASSERT_TRUE(Matches(whole,
                            [&](int x, int y) {
                                const bool inP = p.at(x, y) == kInk, inQ = q.at(x, y) == kInk;
                                return inP && inQ ? 0u : (inP || inQ) ? kInk : kGuard;
                            }))
            << "seed " << seed;
    }
}

// A square wound twice: every crossing comes in pairs, so even-odd leaves it empty while
// the nonzero rule fills it.
TEST(RasterPolygon, DoublyWoundSquareDependsOnTheRule) {
    const IntPoint twice[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}, {10, 2}, {10, 10}, {2, 10}};
    platform::Pixels alternate = Canvas(12, 12), winding = Canvas(12, 12);
    raster::Polygon(alternate, twice, 8, FillRule::Alternate, true, kInk, false, 0, kEverywhere);
    raster::Polygon(winding, twice, 8, FillRule::Winding, true, kInk, false, 0, kEverywhere);
    EXPECT_TRUE(Matches(alternate, [](int, int) { return kGuard; }));
    EXPECT_TRUE(Matches(winding, [](int x, int y) { return Inside({2, 2, 10, 10}, x, y) ? kInk : kGuard; }));
}

// A five-pointed star: the centre pentagon is crossed twice in the same direction.
TEST(RasterPolygon, StarCentreIsFilledOnlyByWinding) {
    const IntPoint star[] = {{20, 2}, {31, 36}, {2, 15}, {38, 15}, {9, 36}};
    platform::Pixels alternate = Canvas(40, 40), winding = Canvas(40, 40);
    raster::Polygon(alternate, star, 5, FillRule::Alternate, true, kInk, false, 0, kEverywhere);
    raster::Polygon(winding, star, 5, FillRule::Winding, true, kInk, false, 0, kEverywhere);
    EXPECT_EQ(alternate.at(20, 20), kGuard);
    EXPECT_EQ(winding.at(20, 20), kInk);
    // A tip belongs to the star under both rules.
    EXPECT_EQ(alternate.at(20, 6), kInk);
    EXPECT_EQ(winding.at(20, 6), kInk);
}

TEST(RasterPolygon, ClippedFillAndOutlineKeepToTheClip) {
    const IntPoint shape[] = {{-4, 3}, {25, -6}, {18, 22}, {6, 9}, {1, 27}};
    for (FillRule rule : {FillRule::Alternate, FillRule::Winding}) {
        platform::Pixels whole = Canvas(24, 24);
        raster::Polygon(whole, shape, 5, rule, true, kInk, true, kPen, kEverywhere);
        const ScreenRect clip{5, 4, 17, 19};
        platform::Pixels p = Canvas(24, 24);
        raster::Polygon(p, shape, 5, rule, true, kInk, true, kPen, clip);
        EXPECT_TRUE(Matches(p, [&](int x, int y) { return Inside(clip, x, y) ? whole.at(x, y) : kGuard; }));
    }
}

TEST(RasterPolygon, DegenerateInputs) {
    const IntPoint two[] = {{2, 2}, {6, 2}};
    platform::Pixels p = Canvas(10, 10);
    raster::Polygon(p, nullptr, 3, FillRule::Alternate, true, kInk, true, kPen, kEverywhere);
    raster::Polygon(p, two, 0, FillRule::Alternate, true, kInk, true, kPen, kEverywhere);
    raster::Polygon(p, two, -1, FillRule::Alternate, true, kInk, true, kPen, kEverywhere);
    EXPECT_TRUE(Matches(p, [](int, int) { return kGuard; }));
    // Two points: no area, and an outline there and back.
    raster::Polygon(p, two, 2, FillRule::Alternate, true, kInk, true, kPen, kEverywhere);
    EXPECT_TRUE(Matches(p, [](int x, int y) { return y == 2 && x >= 2 && x <= 6 ? kPen : kGuard; }));
}

// Corners at the ends of the integer range: the diagonal edge crosses row y at x = y.
TEST(RasterPolygon, HugeCoordinatesAreExact) {
    const IntPoint corners[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}};
    platform::Pixels p = Canvas(20, 20);
    raster::Polygon(p, corners, 3, FillRule::Alternate, true, kInk, false, 0, kEverywhere);
    EXPECT_TRUE(Matches(p, [](int x, int y) { return x >= y ? kInk : kGuard; }));
}

}  // namespace
