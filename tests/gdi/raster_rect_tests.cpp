// Rectangle fills and inversion: [left, right) x [top, bottom), cut to the clip and surface.
#include <gtest/gtest.h>

#include <climits>

#include "gdi/Raster.h"
#include "gdi/raster_canvas.h"

using namespace raster_test;
using platform::ScreenRect;
namespace raster = platform::raster;

namespace {

struct RectCase {
    const char* name;
    ScreenRect rect;
    ScreenRect clip;
    ScreenRect painted;  // what must change on a 20 x 16 surface
};

const RectCase kRectCases[] = {
    {"empty width", {5, 5, 5, 9}, kEverywhere, {}},
    {"empty height", {5, 5, 9, 5}, kEverywhere, {}},
    {"reversed", {9, 9, 5, 5}, kEverywhere, {}},
    {"one pixel", {3, 4, 4, 5}, kEverywhere, {3, 4, 4, 5}},
    {"two by two", {3, 4, 5, 6}, kEverywhere, {3, 4, 5, 6}},
    {"odd sizes", {2, 1, 5, 8}, kEverywhere, {2, 1, 5, 8}},
    {"partly outside the clip", {2, 2, 12, 12}, {6, 0, 20, 7}, {6, 2, 12, 7}},
    {"wholly outside the clip", {2, 2, 6, 6}, {6, 6, 20, 16}, {}},
    {"clip touching the rectangle's right edge", {2, 2, 6, 6}, {6, 0, 20, 16}, {}},
    {"negative coordinates", {-5, -3, 2, 3}, kEverywhere, {0, 0, 2, 3}},
    {"past the surface's far edges", {15, 12, 40, 40}, kEverywhere, {15, 12, 20, 16}},
    {"wholly off the surface", {-10, 2, 0, 6}, kEverywhere, {}},
    {"the whole integer range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kEverywhere, {0, 0, 20, 16}},
    {"an empty clip", {0, 0, 20, 16}, {8, 8, 8, 12}, {}},
};

class RectCases : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectCases, FillRectPaintsExactlyTheVisiblePart) {
    const RectCase& c = GetParam();
    platform::Pixels p = Canvas(20, 16);
    raster::FillRect(p, c.rect, kInk, c.clip);
    EXPECT_TRUE(Matches(p, [&](int x, int y) { return Inside(c.painted, x, y) ? kInk : kGuard; }));
}

TEST_P(RectCases, InvertRectFlipsColourBitsOfExactlyTheVisiblePart) {
    const RectCase& c = GetParam();
    platform::Pixels p = Canvas(20, 16);
    raster::InvertRect(p, c.rect, c.clip);
    EXPECT_TRUE(Matches(p, [&](int x, int y) { return Inside(c.painted, x, y) ? kGuard ^ 0x00FFFFFFu : kGuard; }));
}

INSTANTIATE_TEST_SUITE_P(Raster, RectCases, ::testing::ValuesIn(kRectCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Fills of more than four megabytes take the streaming stores: a start between 16-byte
// boundaries, a tail short of the 64-byte steps, and rows narrower than the surface.
struct LargeFillCase {
    const char* name;
    ScreenRect rect;
};

const LargeFillCase kLargeFillCases[] = {
    {"the whole surface", {0, 0, 1101, 1000}},
    {"whole rows from the second", {0, 1, 1101, 999}},
    {"rows narrower than the surface", {3, 2, 1100, 1000}},
};

class LargeFills : public ::testing::TestWithParam<LargeFillCase> {};

TEST_P(LargeFills, PaintExactlyTheRectangle) {
    const LargeFillCase& c = GetParam();
    platform::Pixels p = Canvas(1101, 1000);
    raster::FillRect(p, c.rect, kInk, kEverywhere);
    EXPECT_TRUE(Matches(p, [&](int x, int y) { return Inside(c.rect, x, y) ? kInk : kGuard; }));
}

INSTANTIATE_TEST_SUITE_P(Raster, LargeFills, ::testing::ValuesIn(kLargeFillCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(RasterInvert, TwiceRestoresThePicture) {
    platform::Pixels p = Canvas(12, 12);
    for (size_t i = 0; i < p.data.size(); ++i) p.data[i] = static_cast<uint32_t>(i * 2654435761u);
    const platform::Pixels before = p;
    raster::InvertRect(p, {2, 3, 9, 11}, kEverywhere);
    EXPECT_NE(p.data, before.data);
    raster::InvertRect(p, {2, 3, 9, 11}, kEverywhere);
    EXPECT_EQ(p.data, before.data);
}

// A surface whose pixel store is shorter than its size says is left alone, not overrun.
TEST(RasterRect, MalformedSurfaceIsLeftAlone) {
    platform::Pixels p = Canvas(10, 10);
    p.data.resize(50);
    raster::FillRect(p, {0, 0, 10, 10}, kInk, kEverywhere);
    raster::InvertRect(p, {0, 0, 10, 10}, kEverywhere);
    EXPECT_EQ(p.data, std::vector<uint32_t>(50, kGuard));
}

TEST(RasterBlit, CopiesTheVisiblePartOfTheSource) {
    platform::Pixels src = Canvas(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) src.at(x, y) = static_cast<uint32_t>(y * 16 + x);
    platform::Pixels dest = Canvas(10, 10);
    // Source rect partly off the source, destination partly outside the clip.
    raster::Blit(dest, 3, 2, src, {-1, 1, 4, 5}, {0, 0, 6, 10});
    // Source (0..3, 1..4) lands at dest (4..7, 2..5); the clip keeps x < 6.
    EXPECT_TRUE(Matches(dest, [&](int x, int y) {
        return x >= 4 && x < 6 && y >= 2 && y < 6 ? static_cast<uint32_t>((y - 1) * 16 + (x - 4)) : kGuard;
    }));
}

// Copying within one surface with the areas overlapping gives what a copy through a second
// surface gives, in every direction.
TEST(RasterBlit, OverlappingCopyWithinOneSurface) {
    const int moves[][2] = {{1, 1}, {-1, -1}, {2, -1}, {-2, 1}, {0, 3}, {3, 0}};
    for (const auto& m : moves) {
        platform::Pixels p = Canvas(12, 12);
        for (size_t i = 0; i < p.data.size(); ++i) p.data[i] = static_cast<uint32_t>(i);
        platform::Pixels expected = p;
        const platform::Pixels copy = p;
        raster::Blit(expected, 3 + m[0], 3 + m[1], copy, {3, 3, 9, 9}, kEverywhere);
        raster::Blit(p, 3 + m[0], 3 + m[1], p, {3, 3, 9, 9}, kEverywhere);
        EXPECT_EQ(p.data, expected.data) << "move " << m[0] << "," << m[1];
    }
}

TEST(RasterBlit, FarOffDestinationDoesNotWrap) {
    platform::Pixels src = Canvas(4, 4, kInk);
    platform::Pixels dest = Canvas(8, 8);
    raster::Blit(dest, INT_MAX - 1, 0, src, {0, 0, 4, 4}, kEverywhere);
    raster::Blit(dest, INT_MIN, INT_MIN, src, {0, 0, 4, 4}, kEverywhere);
    EXPECT_TRUE(Matches(dest, [](int, int) { return kGuard; }));
}

}  // namespace
