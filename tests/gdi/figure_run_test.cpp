// Figures held back and painted front to back must leave every byte as drawing them one by
// one does. Each random run plays one script of drawing calls twice, with holding back on
// and off, on a surface with guard margins round the clip, through two contexts that share
// the surface, and compares the surfaces byte for byte after every read and at the end,
// with what the reads returned and the pixels that the drawing reported as changed since
// the read before (held figures report an area once a run, not once a figure).
//
// A failing run names its number; RUVA_FIGURE_RUN=N plays that run alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gdi/DcTable.h"
#include "support/RecordingTask.h"

using namespace testbody;
using platform::DcTable;
using platform::DcTarget;
using platform::Pixels;
using platform::ScreenRect;
using platform::testing::Scenario;

namespace {

constexpr int kWidth = 48, kHeight = 40;

// Every pixel different, its top byte set, so that a pixel written that should not have
// been, or moved, or with its top byte lost, shows.
Pixels GuardedSurface() {
    Pixels p;
    p.width = kWidth;
    p.height = kHeight;
    for (int i = 0; i < kWidth * kHeight; ++i)
        p.data.push_back(0xA5000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
    return p;
}

// One context's view of the shared surface: an origin and a clip the script changes.
class Sheet : public DcTarget {
public:
    Sheet(Pixels& surface, std::vector<ScreenRect>& touched) : surface_(surface), touched_(touched) {
        clip.push_back({4, 4, kWidth - 4, kHeight - 4});
    }
    bool Resolve(View& view) override {
        view.surface = &surface_;
        view.originX = originX;
        view.originY = originY;
        view.clip = &clip;
        view.bounds = {kWidth, kHeight, 0, 0};
        for (const ScreenRect& r : clip)
            view.bounds = {std::min(view.bounds.left, r.left), std::min(view.bounds.top, r.top),
                           std::max(view.bounds.right, r.right), std::max(view.bounds.bottom, r.bottom)};
        return !clip.empty();
    }
    void Touched(const ScreenRect& area) override { touched_.push_back(area); }

    int originX = 0, originY = 0;
    std::vector<ScreenRect> clip;

private:
    Pixels& surface_;
    std::vector<ScreenRect>& touched_;
};

// What one playing of a script leaves: the surface after each read and at the end, what
// the reads returned, and the pixels reported as changed before each read and the end.
struct Outcome {
    std::vector<platform::PixelData> pictures;
    std::vector<COLORREF> reads;
    std::vector<ScreenRect> touched;  // since the last read
    std::vector<std::vector<bool>> reported;

    // The pixels that the areas touched since the last read cover.
    void Report() {
        std::vector<bool> covered(kWidth * kHeight, false);
        for (const ScreenRect& r : touched)
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, kHeight); ++y)
                for (int x = std::max(r.left, 0); x < std::min(r.right, kWidth); ++x) covered[y * kWidth + x] = true;
        reported.push_back(covered);
        touched.clear();
    }
};

// Disjoint clip rectangles inside the guard margin: bands of rows, each with a span of columns.
std::vector<ScreenRect> RandomClip(std::mt19937& rng) {
    std::vector<ScreenRect> clip;
    int top = 4 + static_cast<int>(rng() % 4);
    const int bands = 1 + static_cast<int>(rng() % 3);
    for (int b = 0; b < bands && top < kHeight - 4; ++b) {
        const int bottom = std::min(kHeight - 4, top + 1 + static_cast<int>(rng() % 20));
        const int left = 4 + static_cast<int>(rng() % 20);
        const int right = std::min(kWidth - 4, left + 1 + static_cast<int>(rng() % 40));
        clip.push_back({left, top, right, bottom});
        top = bottom + static_cast<int>(rng() % 3);
    }
    return clip;
}

int16_t Coordinate(std::mt19937& rng) {
    // Mostly on and around the surface; now and then far off it, where the arithmetic
    // of large figures takes over.
    if (rng() % 16 == 0) return static_cast<int16_t>(static_cast<int>(rng() % 60001) - 30000);
    return static_cast<int16_t>(static_cast<int>(rng() % 70) - 15);
}

// A stack of figures round about one centre, each a brush of its own, as a sphere is drawn:
// mostly each inside the last, now and then one moved off the centre, as large as the
// last, or larger, so that some rows of the stack stop being nested and some run apart.
void Stack(HDC dc, std::mt19937& rng) {
    const int count = 2 + static_cast<int>(rng() % 15);
    const int cx = static_cast<int>(rng() % 60) - 6, cy = static_cast<int>(rng() % 52) - 6;
    int size = count + static_cast<int>(rng() % 24);
    const bool ellipses = rng() % 4 != 0;
    for (int i = 0; i < count; ++i) {
        const bool moved = rng() % 6 == 0;
        const int dx = moved ? static_cast<int>(rng() % 9) - 4 : 0, dy = moved ? static_cast<int>(rng() % 9) - 4 : 0;
        const int wide = rng() % 5 == 0 ? static_cast<int>(rng() % 5) - 2 : 0;
        HBRUSH brush = CreateSolidBrush(rng() & 0xFFFFFF);
        HGDIOBJ previous = SelectObject(dc, brush);
        const int16_t l = static_cast<int16_t>(cx - size + dx), t = static_cast<int16_t>(cy - size + dy);
        const int16_t r = static_cast<int16_t>(cx + size + dx + wide), b = static_cast<int16_t>(cy + size + dy);
        if (ellipses || rng() % 8 == 0)
            Ellipse(dc, l, t, r, b);
        else
            Rectangle(dc, l, t, r, b);
        SelectObject(dc, previous);
        DeleteObject(brush);
        const unsigned step = rng() % 8;
        size += step == 0 ? 1 : step == 1 ? 0 : -static_cast<int>(step / 2);
        if (size < 1) size = 1;
    }
}

// Plays script number seed through two contexts on surface; both playings of one seed make
// the same calls. With stacks, a figure is now and then a whole stack of them.
Outcome Play(unsigned seed, bool holdBack, bool stacks = false) {
    Outcome out;
    Pixels surface = GuardedSurface();
    auto first = std::make_unique<Sheet>(surface, out.touched);
    auto second = std::make_unique<Sheet>(surface, out.touched);
    Sheet* sheets[2] = {first.get(), second.get()};
    DcTable::Get().Figures().SetDeferring(holdBack);
    HDC dcs[2] = {DcTable::Get().Acquire(std::move(first)), DcTable::Get().Acquire(std::move(second))};
    HPEN solidPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    for (HDC dc : dcs) SelectObject(dc, GetStockObject(NULL_PEN));

    std::mt19937 rng(seed);
    const int steps = 1 + static_cast<int>(rng() % 60);
    for (int step = 0; step < steps; ++step) {
        const int which = rng() % 5 == 0 ? 1 : 0;
        HDC dc = dcs[which];
        const unsigned op = rng() % 100;
        int16_t a = Coordinate(rng), b = Coordinate(rng), c = Coordinate(rng), d = Coordinate(rng);
        if (op < 60 && stacks && rng() % 2 == 0) {
            Stack(dc, rng);
        } else if (op < 60) {
            // A figure with a brush of its own, as the sphere painter draws; now and then
            // a hollow brush or an outline, which are not held back.
            const unsigned kind = rng() % 16;
            HBRUSH brush =
                kind == 0 ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(rng() & 0xFFFFFF);
            HGDIOBJ previous = SelectObject(dc, brush);
            if (kind == 1) SelectObject(dc, solidPen);
            if (rng() % 3 == 0)
                Rectangle(dc, a, b, c, d);
            else
                Ellipse(dc, a, b, c, d);
            if (kind == 1) SelectObject(dc, GetStockObject(NULL_PEN));
            SelectObject(dc, previous);
            if (kind != 0) DeleteObject(brush);
        } else if (op < 66) {
            out.reads.push_back(GetPixel(dc, a % 40, b % 40));
            out.pictures.push_back(surface.data);
            out.Report();
        } else if (op < 70) {
            RECT r{a, b, c, d};
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(rng() % 2 ? GRAY_BRUSH : BLACK_BRUSH)));
        } else if (op < 73) {
            RECT r{a, b, c, d};
            InvertRect(dc, &r);
        } else if (op < 76) {
            SelectObject(dc, solidPen);
            MoveTo(dc, a, b);
            LineTo(dc, c, d);
            SelectObject(dc, GetStockObject(NULL_PEN));
        } else if (op < 79) {
            SetPixel(dc, a % 40, b % 40, rng() & 0xFFFFFF);
        } else if (op < 82) {
            POINT points[3] = {{a, b}, {c, d}, {b, c}};
            Polygon(dc, points, 3);
        } else if (op < 87) {
            sheets[which]->clip = RandomClip(rng);
        } else if (op < 92) {
            sheets[which]->originX = static_cast<int>(rng() % 9) - 4;
            sheets[which]->originY = static_cast<int>(rng() % 9) - 4;
        } else if (op < 96) {
            SetWindowOrg(dc, static_cast<int16_t>(rng() % 7 - 3), static_cast<int16_t>(rng() % 7 - 3));
        } else {
            // Scaled: twice or half as large, so that boxes land on odd places.
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExt(dc, 2, 2);
            SetViewportExt(dc, static_cast<int16_t>(1 + rng() % 4), static_cast<int16_t>(1 + rng() % 4));
        }
    }
    for (HDC dc : dcs) DcTable::Get().Release(dc);
    DeleteObject(solidPen);
    out.pictures.push_back(surface.data);
    out.Report();
    return out;
}

// Plays count scripts both ways (or the one RUVA_FIGURE_RUN names) and compares them.
void PlayBoth(unsigned count, bool stacks) {
    unsigned from = 0, to = count;
    if (const char* one = std::getenv("RUVA_FIGURE_RUN")) from = static_cast<unsigned>(std::atoi(one)), to = from + 1;
    Scenario s;
    RunBody(s, [from, to, stacks] {
        int failures = 0;
        for (unsigned seed = from; seed < to && failures < 3; ++seed) {
            const Outcome held = Play(seed, true, stacks), immediate = Play(seed, false, stacks);
            const bool same = held.pictures == immediate.pictures && held.reads == immediate.reads &&
                              held.reported == immediate.reported;
            EXPECT_TRUE(same) << "run " << seed << " (RUVA_FIGURE_RUN=" << seed << "): " << held.pictures.size()
                              << " pictures, " << held.reads.size() << " reads; pictures "
                              << (held.pictures == immediate.pictures ? "agree" : "differ") << ", reads "
                              << (held.reads == immediate.reads ? "agree" : "differ") << ", reported areas "
                              << (held.reported == immediate.reported ? "agree" : "differ");
            failures += !same;
        }
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

}  // namespace

TEST(FigureRun, HeldBackFiguresLeaveEveryByteAsDrawingThemAtOnce) { PlayBoth(4000, false); }

// Rows where the figures stay nested take a short way of their own; these scripts are mostly
// stacks of them, with rows that stop being nested part way.
TEST(FigureRun, HeldBackStacksLeaveEveryByteAsDrawingThemAtOnce) { PlayBoth(4000, true); }
