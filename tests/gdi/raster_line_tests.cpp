// Lines: Bresenham's pixels in any direction, the last pixel left out, clipped.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "gdi/Raster.h"
#include "gdi/raster_canvas.h"

using namespace raster_test;
using platform::ScreenRect;
using platform::raster::IntPoint;
namespace raster = platform::raster;

namespace {

struct LineCase {
    const char* name;
    IntPoint from, to;
    std::vector<std::pair<int, int>> pixels;
};

const LineCase kLineCases[] = {
    {"to its own start", {4, 4}, {4, 4}, {}},
    {"rightwards", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    {"leftwards", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
    {"downwards", {4, 2}, {4, 5}, {{4, 2}, {4, 3}, {4, 4}}},
    {"upwards", {4, 6}, {4, 2}, {{4, 6}, {4, 5}, {4, 4}, {4, 3}}},
    {"one step", {1, 1}, {2, 1}, {{1, 1}}},
    {"arrow edge", {7, 1}, {3, 5}, {{7, 1}, {6, 2}, {5, 3}, {4, 4}}},
    {"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"steep upwards to the left", {5, 9}, {3, 4}, {{5, 9}, {5, 8}, {4, 7}, {4, 6}, {3, 5}}},
    {"the dividing line of a 15-pixel control",
     {0, 7},
     {15, 7},
     {{0, 7},
      {1, 7},
      {2, 7},
      {3, 7},
      {4, 7},
      {5, 7},
      {6, 7},
      {7, 7},
      {8, 7},
      {9, 7},
      {10, 7},
      {11, 7},
      {12, 7},
      {13, 7},
      {14, 7}}},
    {"from off the surface", {-3, 2}, {2, 2}, {{0, 2}, {1, 2}}},
};

class LineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCases, DrawsExactlyThesePixels) {
    const LineCase& c = GetParam();
    platform::Pixels p = Canvas(16, 12);
    raster::Line(p, c.from, c.to, kPen, kEverywhere);
    const std::set<std::pair<int, int>> expected(c.pixels.begin(), c.pixels.end());
    EXPECT_TRUE(Matches(p, [&](int x, int y) { return expected.count({x, y}) ? kPen : kGuard; }));
}

INSTANTIATE_TEST_SUITE_P(Raster, LineCases, ::testing::ValuesIn(kLineCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Random lines on a surface that holds them whole: one pixel per step of the longer axis,
// each an 8-neighbour of the one before, starting at the start and stopping one short of the end.
TEST(RasterLine, RandomLinesAreConnectedAndStopShortOfTheEnd) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coord(0, 39);
        const IntPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        platform::Pixels p = Canvas(40, 40);
        raster::Line(p, a, b, kPen, kEverywhere);
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        int count = 0;
        for (uint32_t v : p.data) count += v == kPen;
        ASSERT_EQ(count, steps) << "seed " << seed;
        if (steps == 0) continue;
        ASSERT_EQ(p.at(a.x, a.y), kPen) << "seed " << seed;
        ASSERT_EQ(p.at(b.x, b.y), kGuard) << "seed " << seed;
        // The end is an 8-neighbour of a drawn pixel: the line reaches it but leaves it out.
        bool touches = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = b.x + dx, y = b.y + dy;
                if (x >= 0 && x < 40 && y >= 0 && y < 40 && p.at(x, y) == kPen) touches = true;
            }
        ASSERT_TRUE(touches) << "seed " << seed;
    }
}

// A clipped line is the unclipped line's pixels that lie inside the clip, wherever it starts.
TEST(RasterLine, ClippingKeepsThePixelsOfTheWholeLine) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coord(-20, 60), edge(0, 40);
        const IntPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        ScreenRect clip{edge(rng), edge(rng), 0, 0};
        clip.right = clip.left + edge(rng) - 10;
        clip.bottom = clip.top + edge(rng) - 10;
        // The whole line, drawn on a larger surface offset so that it fits.
        platform::Pixels whole = Canvas(120, 120);
        raster::Line(whole, {a.x + 30, a.y + 30}, {b.x + 30, b.y + 30}, kPen, kEverywhere);
        platform::Pixels p = Canvas(40, 40);
        raster::Line(p, a, b, kPen, clip);
        ASSERT_TRUE(Matches(p, [&](int x, int y) { return Inside(clip, x, y) ? whole.at(x + 30, y + 30) : kGuard; }))
            << "seed " << seed;
    }
}

// Lines across the whole integer range take no longer than the surface is wide.
TEST(RasterLine, FarOffEndsAreClippedNotWalked) {
    platform::Pixels p = Canvas(30, 20);
    raster::Line(p, {INT_MIN, 5}, {INT_MAX, 5}, kPen, kEverywhere);
    raster::Line(p, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, kInk, kEverywhere);
    EXPECT_TRUE(Matches(p, [](int x, int y) { return x == y ? kInk : y == 5 ? kPen : kGuard; }));
}

}  // namespace
