// The painter of held-back figures, on its own: whatever the figures, the clip and the
// surface, it must leave every byte as drawing the figures one by one with the rasterizer
// does. Random runs are mostly stacks of discs of one centre (a sphere, which DiscStack
// paints), cut by clips and surface edges, mixed with figures that end a stack; the named
// cases pin the edges of that way one by one.
//
// A failing random run names its number; RUVA_FIGURE_PAINTER=N plays that run alone.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "gdi/FigurePainter.h"
#include "gdi/Raster.h"

using platform::Pixels;
using platform::ScreenRect;
using platform::raster::Figure;
using platform::raster::FigurePainter;

namespace {

// Every pixel different, its top byte set, so that a pixel written that should not have
// been, or moved, or with its top byte lost, shows.
Pixels Guarded(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i)
        p.data.push_back(0xA5000000u | (static_cast<uint32_t>(i) * 2654435761u >> 8));
    return p;
}

void DrawAtOnce(Pixels& p, const std::vector<Figure>& figures, const ScreenRect& clip) {
    for (const Figure& f : figures) {
        if (f.kind == Figure::Ellipse)
            platform::raster::Ellipse(p, f.box, true, f.color, false, 0, clip);
        else
            platform::raster::FillRect(p, f.box, f.color, clip);
    }
}

std::string Describe(const std::vector<Figure>& figures, const ScreenRect& clip, int width, int height) {
    std::string s = "surface " + std::to_string(width) + "x" + std::to_string(height) + ", clip " +
                    std::to_string(clip.left) + "," + std::to_string(clip.top) + "," + std::to_string(clip.right) +
                    "," + std::to_string(clip.bottom) + ", figures";
    for (const Figure& f : figures)
        s += std::string(" ") + (f.kind == Figure::Ellipse ? "E" : "R") + "(" + std::to_string(f.box.left) + "," +
             std::to_string(f.box.top) + "," + std::to_string(f.box.right) + "," + std::to_string(f.box.bottom) + ")";
    return s;
}

// Paints the figures twice through one painter (the second time with its tables warm) and
// compares both with drawing them at once; the first wrong pixel in the message.
::testing::AssertionResult PaintsAsDrawn(const std::vector<Figure>& figures, const ScreenRect& clip, int width,
                                         int height, FigurePainter& painter) {
    Pixels expected = Guarded(width, height);
    DrawAtOnce(expected, figures, clip);
    for (int pass = 0; pass < 2; ++pass) {
        Pixels held = Guarded(width, height);
        painter.Paint(held, figures, clip);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (held.at(x, y) != expected.at(x, y))
                    return ::testing::AssertionFailure() << "pass " << pass << ": pixel " << x << "," << y << " is "
                                                         << std::hex << held.at(x, y) << " not " << expected.at(x, y)
                                                         << std::dec << "; " << Describe(figures, clip, width, height);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PaintsAsDrawn(const std::vector<Figure>& figures, const ScreenRect& clip, int width,
                                         int height) {
    FigurePainter painter;
    return PaintsAsDrawn(figures, clip, width, height, painter);
}

uint32_t Colour(std::mt19937& rng) { return rng() & 0xFFFFFF; }

// A circle of width w about the doubled centre (sx, sy): its box's left and right edges add
// up to sx, its top and bottom to sy (w of the parity of both).
ScreenRect Circle(int sx, int sy, int w) { return {(sx - w) / 2, (sy - w) / 2, (sx + w) / 2, (sy + w) / 2}; }

// A sphere: count circles of one centre, from width w down, each step of 2 (as the saver's
// discs) or, now and then, none or a large one.
void Sphere(std::vector<Figure>& out, std::mt19937& rng, int sx, int sy, int w, int count) {
    for (int i = 0; i < count && w >= 1; ++i) {
        out.push_back({Figure::Ellipse, Circle(sx, sy, w), Colour(rng)});
        const unsigned step = rng() % 10;
        w -= step == 0 ? 0 : step == 1 ? 2 * static_cast<int>(rng() % 12) : 2;
    }
}

void RandomRun(unsigned seed, std::vector<Figure>& figures, ScreenRect& clip, int& width, int& height) {
    std::mt19937 rng(seed);
    // Narrower than a store now and then, or a few stores wide.
    width = rng() % 6 == 0 ? 1 + static_cast<int>(rng() % 7) : 8 + static_cast<int>(rng() % 60);
    height = 1 + static_cast<int>(rng() % 50);
    const int cut = static_cast<int>(rng() % 4);
    clip = cut == 0 ? ScreenRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}
                    : ScreenRect{static_cast<int>(rng() % (width + 2)) - 1, static_cast<int>(rng() % (height + 2)) - 1,
                                 static_cast<int>(rng() % (width + 4)), static_cast<int>(rng() % (height + 4))};
    const int spheres = 1 + static_cast<int>(rng() % 3);
    for (int s = 0; s < spheres; ++s) {
        // Doubled centres on, near and off the surface; both edges' sums of one parity as
        // the widths (an odd width has a middle pixel).
        const int w = 1 + static_cast<int>(rng() % 70);
        const int sx = 2 * (static_cast<int>(rng() % (width + 40)) - 20) + (w & 1);
        const int sy = 2 * (static_cast<int>(rng() % (height + 40)) - 20) + (w & 1);
        Sphere(figures, rng, sx, sy, w, 1 + static_cast<int>(rng() % 40));
        // Something that ends the stack: a rectangle, an ellipse, a disc moved off the
        // centre or larger than the last, or nothing.
        const int a = static_cast<int>(rng() % (width + 20)) - 10, b = static_cast<int>(rng() % (height + 20)) - 10;
        switch (rng() % 6) {
            case 0:
                figures.push_back({Figure::Rect, {a, b, a + 1 + static_cast<int>(rng() % 20), b + 5}, Colour(rng)});
                break;
            case 1: figures.push_back({Figure::Ellipse, {a, b, a + 9, b + 4}, Colour(rng)}); break;
            case 2: figures.push_back({Figure::Ellipse, Circle(sx + 2, sy, 7), Colour(rng)}); break;
            case 3: figures.push_back({Figure::Ellipse, Circle(sx, sy, w + 4), Colour(rng)}); break;
            default: break;
        }
    }
}

}  // namespace

static void PlayRandomRuns() {
    unsigned from = 0, to = 20000;
    if (const char* one = std::getenv("RUVA_FIGURE_PAINTER"))
        from = static_cast<unsigned>(std::atoi(one)), to = from + 1;
    FigurePainter painter;  // one for all, as a run's: its tables carry over
    int failures = 0;
    for (unsigned seed = from; seed < to && failures < 3; ++seed) {
        std::vector<Figure> figures;
        ScreenRect clip;
        int width = 0, height = 0;
        RandomRun(seed, figures, clip, width, height);
        const auto result = PaintsAsDrawn(figures, clip, width, height, painter);
        EXPECT_TRUE(result) << "run " << seed << " (RUVA_FIGURE_PAINTER=" << seed << ")";
        failures += !result;
    }
}

TEST(FigurePainter, RandomSpheresLeaveEveryByteAsDrawingThemAtOnce) { PlayRandomRuns(); }

// The same with the rows painted by the baseline instruction set's build of the stack
// painter, where the machine has a wider one (AVX2): four-pixel stores two at a time.
TEST(FigurePainter, RandomSpheresWithTheBaselineInstructionSet) {
    using platform::raster::detail::DiscStack;
    if (!DiscStack::UseBaseline(true)) GTEST_SKIP() << "the baseline is the only build here";
    PlayRandomRuns();
    DiscStack::UseBaseline(false);
}

// The saver's sphere, whole and cut by the surface's four edges and by clips through it.
TEST(FigurePainter, ASphereCutByEdgesAndClips) {
    for (int r : {1, 2, 3, 4, 5, 8, 9, 12, 17, 40}) {
        for (int cx : {-r / 2, r - 1, r, 30, 59 - r, 60 - r / 2}) {
            std::vector<Figure> discs;
            for (int k = r; k >= 1; --k)
                discs.push_back(
                    {Figure::Ellipse, {cx - k, 20 - k, cx + k - 1, 20 + k - 1}, 0x010305u * static_cast<uint32_t>(k)});
            EXPECT_TRUE(PaintsAsDrawn(discs, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 60, 40));
            for (const ScreenRect clip :
                 {ScreenRect{cx, 0, 60, 40}, ScreenRect{0, 20, 60, 21}, ScreenRect{0, 0, cx + 1, 20},
                  ScreenRect{cx - 3, 17, cx + 4, 25}, ScreenRect{cx - 1, 0, cx, 40}})
                EXPECT_TRUE(PaintsAsDrawn(discs, clip, 60, 40));
        }
    }
}

// Surfaces narrower than a store (eight pixels), and rows of one pixel.
TEST(FigurePainter, SurfacesNarrowerThanAStore) {
    for (int width = 1; width <= 9; ++width)
        for (int cx = -3; cx <= width + 3; ++cx) {
            std::vector<Figure> discs;
            for (int k = 12; k >= 1; --k)
                discs.push_back({Figure::Ellipse, {cx - k, 10 - k, cx + k - 1, 10 + k - 1}, 0x111111u * k});
            EXPECT_TRUE(PaintsAsDrawn(discs, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, width, 20));
            EXPECT_TRUE(PaintsAsDrawn(discs, {0, 3, width, 4}, width, 20));
        }
}

// Pieces longer than a store: discs of very different sizes one inside the other, of odd
// and of even width, and discs of the same size one after another (pieces of no pixels).
TEST(FigurePainter, PiecesLongerThanAStoreAndPiecesOfNone) {
    for (int odd = 0; odd <= 1; ++odd)
        for (int outer = 20; outer <= 90; outer += 7) {
            std::vector<Figure> discs;
            const int sx = 100 + odd, sy = 80 + odd;
            for (int w : {outer * 2 + odd, outer * 2 + odd, outer + odd, 17 + odd, 17 + odd, 9 + odd, 7 + odd, 1 + odd,
                          1 + odd})
                discs.push_back({Figure::Ellipse, Circle(sx, sy, w), 0x10203u * static_cast<uint32_t>(w)});
            EXPECT_TRUE(PaintsAsDrawn(discs, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 100, 80));
            EXPECT_TRUE(PaintsAsDrawn(discs, {0, 0, 55, 80}, 100, 80));
            EXPECT_TRUE(PaintsAsDrawn(discs, {53, 0, 100, 80}, 100, 80));
        }
}

// A stack broken part way: by a rectangle, an ellipse, a circle moved by one pixel or
// growing, and a stack again after each; the groups must still end in drawing order.
TEST(FigurePainter, StacksBrokenPartWay) {
    const std::vector<Figure> breakers = {
        {Figure::Rect, {20, 10, 40, 30}, 0xABCDEF},        {Figure::Ellipse, {15, 12, 45, 22}, 0xABCDEF},
        {Figure::Ellipse, Circle(61, 41, 21), 0xABCDEF},   {Figure::Ellipse, Circle(60, 40, 40), 0xABCDEF},
        {Figure::Ellipse, Circle(60, 40, 2000), 0xABCDEF},
    };
    for (const Figure& breaker : breakers)
        for (int at = 0; at <= 12; at += 3) {
            std::vector<Figure> figures;
            for (int w = 30; w >= 2; w -= 2) {
                if (30 - w == 2 * at) figures.push_back(breaker);
                figures.push_back({Figure::Ellipse, Circle(60, 40, w), 0x30201u * static_cast<uint32_t>(w)});
            }
            EXPECT_TRUE(PaintsAsDrawn(figures, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 64, 48));
            EXPECT_TRUE(PaintsAsDrawn(figures, {10, 5, 33, 41}, 64, 48));
        }
}

// Circles at the edge of the widths a stack takes (DiscStack::kMaxWidth) and beyond, where
// the general way paints them, their top rows on the surface (where the pieces are long),
// and boxes as far out as the rasterizer takes them, between discs of a stack.
TEST(FigurePainter, CirclesAtTheLimitsOfAStack) {
    using platform::raster::detail::DiscStack;
    for (int w : {DiscStack::kMaxWidth - 1, DiscStack::kMaxWidth, DiscStack::kMaxWidth + 1, DiscStack::kMaxWidth + 2}) {
        std::vector<Figure> figures;
        for (int i = 0; i < 4; ++i)
            figures.push_back(
                {Figure::Ellipse, Circle(40 + (w & 1), 2 * w - 10 + (w & 1), w - 2 * i * i), 0x123u * (i + 1)});
        EXPECT_TRUE(PaintsAsDrawn(figures, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 40, 30)) << "width " << w;
        EXPECT_TRUE(PaintsAsDrawn(figures, {3, 2, 37, 29}, 40, 30)) << "width " << w;
    }
    const std::vector<Figure> huge = {
        {Figure::Ellipse, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1},
        {Figure::Ellipse, {-100000, 3, 100020, 17}, 2},
        {Figure::Ellipse, Circle(20, 20, 19), 3},
        {Figure::Ellipse, Circle(20, 20, 17), 4},
        {Figure::Ellipse, {INT_MIN, 0, INT_MAX, 12}, 5},
        {Figure::Ellipse, Circle(20, 20, 9), 6},
        {Figure::Ellipse, Circle(20, 20, 7), 7},
        {Figure::Rect, {INT_MIN, 9, INT_MAX, 10}, 8},
    };
    EXPECT_TRUE(PaintsAsDrawn(huge, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 40, 20));
}
