// The sphere painter: colours, radii, the order of the random draws, clearing and the
// picture it draws over.
#include <gtest/gtest.h>

#include <vector>

#include "saver/Saver.h"
#include "support/CaseName.h"
#include "support/SaverRun.h"

namespace {

using namespace saver_test;

// Calendar time whose low 16 bits seed the random source with 1.
constexpr int64_t kSeedOneTime = 26000LL * 65536 + 1;

// Packs red into bits 16 to 23 and blue into the low byte, the reverse of a COLORREF, to match
// what the screen's pixels hold.
uint32_t Xrgb(BYTE r, BYTE g, BYTE b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }

int CountPixels(const Scenario& s, uint32_t colour) {
    int n = 0;
    for (uint32_t p : s.Screen().data) n += ((p & 0xFFFFFF) == colour);
    return n;
}

int CountNonBlack(const Scenario& s) { return static_cast<int>(s.Screen().data.size()) - CountPixels(s, 0); }

// Entry 0 is the rim and the last entry the centre. StartRamp has to come first, as each
// NextRampValue goes on from the state in ramp.
std::vector<int> Ramp(int16_t target, int16_t radius) {
    CHANNELRAMP ramp;
    StartRamp(ramp, target, radius);
    std::vector<int> values;
    for (int i = 0; i < radius; ++i) values.push_back(NextRampValue(ramp));
    return values;
}

TEST(ChannelRamp, DiscsBrightenTowardsTheCentre) {
    EXPECT_EQ(Ramp(252, 6), (std::vector<int>{42, 84, 126, 168, 210, 252}));
    // 100/6 in single precision lies a little below 16.666667: the centre falls one short.
    EXPECT_EQ(Ramp(100, 6), (std::vector<int>{16, 33, 50, 66, 83, 99}));
    EXPECT_EQ(Ramp(100, 3), (std::vector<int>{33, 66, 100}));
    // 252 is the largest target here, so rounding in the single-precision steps must not carry a
    // value above it, even over 201 steps.
    for (int16_t r : {6, 50, 201})
        for (int16_t target : {100, 176, 252})
            for (int v : Ramp(target, r)) EXPECT_LE(v, 252);
}

TEST(RandomSource, KnownFirstOutputs) {
    SeedRandom(1);
    const int16_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int16_t value : expected) EXPECT_EQ(NextRandom(), value);
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 41);  // seeding starts afresh
}

class PainterTest : public ::testing::Test {
protected:
    // Fixes the calendar time and with it the seed, so each run draws the same places, sizes and
    // colours.
    ScenarioOptions Options() {
        ScenarioOptions o;
        o.calendarTime = kSeedOneTime;
        return o;
    }
};

// Seed 1 gives x = 41, y = 18467 mod 768 = 35, then the radius draw, then the red, blue
// and green targets 131, 144 and 218.
TEST_F(PainterTest, FirstSphereFollowsTheDrawsInOrder) {
    Scenario s(Options());
    // Equal bounds leave no choice of size: the draw is taken modulo 1, which gives 0, and 0 + 5 +
    // 1 makes a radius of 6. The first sphere comes at 100 ms and the next at 200, so at 150 there
    // is exactly one.
    s.WriteFile("control.ini", SaverSection("Speed=100\nMinSize=5\nMaxSize=5\nScreenClearAtStart=1\nClearAfter=0\n"));
    s.At(150, [&] {
        std::vector<int> red = Ramp(131, 6), green = Ramp(218, 6), blue = Ramp(144, 6);
        // Without a pen the disc of radius k is 2k - 1 pixels across: the innermost is the
        // one pixel up and left of (x, y), ringed by the 3 x 3 of the next.
        const uint32_t brightest = Xrgb(red[5], green[5], blue[5]);
        EXPECT_EQ(s.ScreenPixel(40, 34), brightest) << "centre";
        EXPECT_EQ(CountPixels(s, brightest), 1) << "the centre is a single pixel";
        for (POINT p : {POINT{41, 35}, POINT{39, 33}, POINT{41, 33}, POINT{39, 35}})
            EXPECT_EQ(s.ScreenPixel(p.x, p.y), Xrgb(red[4], green[4], blue[4])) << p.x << "," << p.y;
        // A disc of radius 6 is 11 pixels across: 5 to each side of the centre at 40, from 35 to
        // 45. The pixels at 34 and 46 stay black.
        EXPECT_EQ(s.ScreenPixel(35, 35), Xrgb(red[0], green[0], blue[0])) << "rim, radius 6";
        EXPECT_EQ(s.ScreenPixel(34, 35), 0u) << "outside the rim";
        EXPECT_EQ(s.ScreenPixel(45, 35), Xrgb(red[0], green[0], blue[0]));
        EXPECT_EQ(s.ScreenPixel(46, 35), 0u);
    });
    s.EndAt(200);
    RunSaverMode(s);
}

// 6334 mod (200 - 5 + 1) + 5 + 1 = 68: the radius is one more than the size range.
TEST_F(PainterTest, RadiusIsOneMoreThanTheSizeDrawn) {
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nMinSize=5\nMaxSize=200\nScreenClearAtStart=1\nClearAfter=0\n"));
    s.At(150, [&] {
        std::vector<int> red = Ramp(131, 68), green = Ramp(218, 68), blue = Ramp(144, 68);
        // Radius 68 gives 135 pixels, 67 to each side of the centre at (40, 34), so the last
        // pixels are 107 across and 101 down.
        EXPECT_EQ(s.ScreenPixel(41 + 66, 35), Xrgb(red[0], green[0], blue[0]));
        EXPECT_EQ(s.ScreenPixel(41 + 67, 35), 0u);
        EXPECT_EQ(s.ScreenPixel(41, 35 + 66), Xrgb(red[0], green[0], blue[0]));
        EXPECT_EQ(s.ScreenPixel(41, 35 + 67), 0u);
    });
    s.EndAt(200);
    RunSaverMode(s);
}

struct PeriodCase {
    // Ends with a line break, since the test joins the next key straight onto it.
    const char* speed;
    uint32_t period;  // the timer's, in ms: Speed, at least the 55 ms system tick, at most 999
};

class FirstSphere : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(FirstSphere, ComesOnePeriodAfterCreation) {
    const PeriodCase& c = GetParam();
    ScenarioOptions o;
    o.calendarTime = kSeedOneTime;
    Scenario s(o);
    s.WriteFile("control.ini", SaverSection(std::string(c.speed) + "MinSize=5\nMaxSize=5\nScreenClearAtStart=1\n"));
    // Black until the tick because ScreenClearAtStart=1 wiped the old picture; with Speed=0 the
    // looks are at 53 and 57 ms.
    s.At(c.period - 2, [&] { EXPECT_EQ(CountNonBlack(s), 0); });
    s.At(c.period + 2, [&] { EXPECT_GT(CountNonBlack(s), 0); });
    s.EndAt(c.period + 10);
    RunSaverMode(s);
}

INSTANTIATE_TEST_SUITE_P(Painter, FirstSphere,
                         ::testing::Values(PeriodCase{"Speed=500\n", 500}, PeriodCase{"Speed=0\n", 55},
                                           PeriodCase{"Speed=2000\n", 999}),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) {
                             return testname::Words(info.param.speed);
                         });

TEST_F(PainterTest, ClearAfterOneWipesEverySphere) {
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nClearAfter=1\n"));
    // The looks fall halfway between ticks. Each sphere is wiped right after it is drawn, and the
    // old picture goes with it although ScreenClearAtStart is not set.
    for (uint32_t t : {150u, 550u, 1050u}) s.At(t, [&] { EXPECT_EQ(CountNonBlack(s), 0) << s.Now(); });
    s.EndAt(1100);
    RunSaverMode(s);
}

TEST_F(PainterTest, ClearAfterTwentyClearsRightAfterTheTwentiethSphere) {
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nClearAfter=20\nMinSize=5\nMaxSize=5\nScreenClearAtStart=1\n"));
    // The twentieth sphere comes at 2000 ms and the fortieth at 4000, so the looks fall 50 ms
    // before and after each clear, with one at 2150 to see spheres appear again.
    s.At(1950, [&] { EXPECT_GT(CountNonBlack(s), 0); });
    s.At(2050, [&] { EXPECT_EQ(CountNonBlack(s), 0); });
    s.At(2150, [&] { EXPECT_GT(CountNonBlack(s), 0); });
    s.At(3950, [&] { EXPECT_GT(CountNonBlack(s), 0); });
    s.At(4050, [&] { EXPECT_EQ(CountNonBlack(s), 0); });
    s.EndAt(4100);
    RunSaverMode(s);
}

TEST_F(PainterTest, ClearAfterZeroNeverClears) {
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nClearAfter=0\nMinSize=5\nMaxSize=5\nScreenClearAtStart=1\n"));
    int previous = 0;
    for (uint32_t t = 150; t < 4000; t += 100) {
        // Runs after the loop has ended, so it takes the time from s.Now() and must not use t.
        // previous lives outside the loop and carries the count from one look to the next.
        s.At(t, [&] {
            int now = CountNonBlack(s);
            EXPECT_GE(now, previous) << "at " << s.Now();
            EXPECT_GT(now, 0);
            previous = now;
        });
    }
    s.EndAt(4000);
    RunSaverMode(s);
}

TEST_F(PainterTest, SpheresAreDrawnOverTheOldPicture) {
    const uint32_t teal = 0x008080;
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nScreenClearAtStart=0\nMinSize=5\nMaxSize=5\n"));
    s.At(50, [&] { EXPECT_EQ(CountPixels(s, teal), 1024 * 768); });
    s.At(550, [&] {
        int total = 1024 * 768;
        EXPECT_LT(CountPixels(s, teal), total);
        // Five spheres have come by 550 ms, each 11 pixels across, so 13 x 13 for each is a
        // generous bound: 845 pixels in all.
        EXPECT_GT(CountPixels(s, teal), total - 5 * 13 * 13);
        // No black at all: nothing was wiped at the start, and the default ClearAfter of 20 is not
        // reached.
        EXPECT_EQ(CountPixels(s, 0), 0);
    });
    s.EndAt(600);
    RunSaverMode(s);
}

TEST_F(PainterTest, ClearAtStartBlacksOutTheScreenWhenShown) {
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nScreenClearAtStart=1\n"));
    s.At(50, [&] { EXPECT_EQ(CountPixels(s, 0), 1024 * 768); });
    s.EndAt(60);
    RunSaverMode(s);
}

TEST_F(PainterTest, EveryEraseBlacksOutWhenClearAtStartIsOn) {
    Scenario s(Options());
    s.WriteFile("control.ini", SaverSection("Speed=100\nScreenClearAtStart=1\nClearAfter=0\nMinSize=5\nMaxSize=5\n"));
    s.At(550, [&] {
        EXPECT_GT(CountNonBlack(s), 0);
        // TRUE asks for an erase, and UpdateWindow makes it happen now and not at some later
        // message. The look at 560 comes before the sphere due at 600, and ClearAfter=0 rules out
        // a regular clear.
        InvalidateRect(SaverWindow(), nullptr, TRUE);
        UpdateWindow(SaverWindow());
    });
    s.At(560, [&] { EXPECT_EQ(CountNonBlack(s), 0); });
    s.EndAt(580);
    RunSaverMode(s);
}

TEST_F(PainterTest, SaverWindowCoversTheScreenOnTop) {
    ScenarioOptions o = Options();
    // A size other than the default 1024 x 768, so that fixed numbers in the window code would
    // show.
    o.width = 800;
    o.height = 600;
    Scenario s(o);
    s.At(10, [&] {
        HWND hwnd = SaverWindow();
        ASSERT_NE(hwnd, 0);
        RECT r;
        GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, 800);
        EXPECT_EQ(r.bottom, 600);
        EXPECT_TRUE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(IsWindowVisible(hwnd));
    });
    s.EndAt(20);
    RunSaverMode(s);
}

// A screen that grows while the saver runs (a monitor plugged in, the host's window made
// larger) is covered by the saver window as a whole, and the painter draws on all of it.
struct GrownScreen {
    const char* name;
    const char* settings;
    bool blackAtOnce;  // the erase of the grown window blacks out the new part
};

class SaverOnAGrownScreen : public PainterTest, public ::testing::WithParamInterface<GrownScreen> {};

TEST_P(SaverOnAGrownScreen, CoversTheNewPartAndDrawsThere) {
    const uint32_t teal = 0x008080;
    ScenarioOptions o = Options();
    o.width = 800;
    o.height = 600;
    Scenario s(o);
    s.WriteFile("control.ini", SaverSection(std::string("Speed=55\nMinSize=5\nMaxSize=20\n") + GetParam().settings));
    s.ResizeScreen(500, 1600, 600, {{0, 0, 800, 600}, {800, 0, 1600, 600}});
    // Beyond where a sphere centred on the old screen could reach.
    auto newPart = [&s](auto counts) {
        int n = 0;
        // Radii reach 21 at most, from 15 + 5 + 1, so a sphere centred left of 800 ends well
        // before 830.
        for (int y = 0; y < 600; ++y)
            for (int x = 830; x < 1600; ++x) n += counts(s.ScreenPixel(x, y));
        return n;
    };
    // Ticks come every 55 ms, at 495 and then 550, so no sphere is due between the growth at 500
    // and this look.
    s.At(520, [&] {
        RECT r;
        GetWindowRect(SaverWindow(), &r);
        EXPECT_EQ(r.right, 1600);
        EXPECT_EQ(r.bottom, 600);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
        if (GetParam().blackAtOnce) {
            EXPECT_EQ(newPart([](uint32_t p) { return p != 0; }), 0);
        }
    });
    bool drawnThere = false;
    // Looks every 50 ms and keeps the first success, since ClearAfter=3 in one case wipes the
    // spheres again before the run ends. Teal is the old picture and does not count.
    for (uint32_t ms = 600; ms < 6000; ms += 50)
        s.At(ms, [&] { drawnThere = drawnThere || newPart([&](uint32_t p) { return p != 0 && p != teal; }) > 0; });
    s.EndAt(6000);
    RunSaverMode(s);
    EXPECT_TRUE(drawnThere);
}

INSTANTIATE_TEST_SUITE_P(
    Painter, SaverOnAGrownScreen,
    ::testing::Values(GrownScreen{"ClearedAtStart", "ScreenClearAtStart=1\nClearAfter=0\n", true},
                      GrownScreen{"OverTheDesktop", "ScreenClearAtStart=0\nClearAfter=3\n", false}),
    [](const ::testing::TestParamInfo<GrownScreen>& info) { return std::string(info.param.name); });

}  // namespace
