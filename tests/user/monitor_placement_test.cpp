// Where a top-level window goes on a screen of several monitors: whole on the monitor that
// holds the pointer when it would lie across a join, or when it is centred on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "user/MonitorPlacement.h"

using platform::MonitorHolding;
using platform::MonitorsOfScreen;
using platform::PlaceOnOneMonitor;
using platform::ScreenRect;

namespace {

std::string Text(const ScreenRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Two 800x600 heads side by side, and a 1920x1080 head beside a 1280x1024 one (the union
// centre lies inside the first).
const std::vector<ScreenRect> kPair = {{0, 0, 800, 600}, {800, 0, 1600, 600}};
const std::vector<ScreenRect> kUneven = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};

}  // namespace

TEST(MonitorPlacement, AWindowGoesWholeOnThePointersMonitorWhenItWouldCrossAJoin) {
    struct Case {
        const char* what;
        std::vector<ScreenRect> monitors;
        ScreenRect window;
        int pointerX, pointerY;
        ScreenRect want;
    };
    // A 300x200 dialog centred on the 1600x600 screen lies across the join at 800.
    const Case cases[] = {
        {"centred on the pair, pointer on the right head",
         kPair,
         {650, 200, 950, 400},
         1200,
         300,
         {1050, 200, 1350, 400}},
        {"centred on the pair, pointer on the left head", kPair, {650, 200, 950, 400}, 10, 10, {250, 200, 550, 400}},
        {"across the join off centre", kPair, {700, 0, 900, 100}, 900, 500, {1100, 250, 1300, 350}},
        {"wholly on the left head, pointer on the right", kPair, {10, 10, 310, 210}, 1200, 300, {10, 10, 310, 210}},
        {"wholly on the pointer's head", kPair, {900, 10, 1200, 210}, 1200, 300, {900, 10, 1200, 210}},
        {"too wide for one head: the saver's window", kPair, {0, 0, 1600, 600}, 1200, 300, {0, 0, 1600, 600}},
        {"too wide for the pointer's head", kPair, {400, 0, 1201, 100}, 1200, 300, {400, 0, 1201, 100}},
        {"as wide as a head", kPair, {400, 0, 1200, 100}, 1200, 300, {800, 250, 1600, 350}},
        {"one monitor: as asked, off the screen too",
         {{0, 0, 800, 600}},
         {-50, 550, 250, 750},
         0,
         0,
         {-50, 550, 250, 750}},
        {"centred on uneven heads, inside the first, pointer on the second",
         kUneven,
         {1450, 440, 1750, 640},
         2000,
         100,
         {2410, 412, 2710, 612}},
        {"centred on uneven heads, pointer on the first",
         kUneven,
         {1450, 440, 1750, 640},
         100,
         100,
         {1450, 440, 1750, 640}},
        {"a centring that truncated towards zero still counts",
         kUneven,
         {1450, 440, 1751, 641},
         2000,
         100,
         {2409, 411, 2710, 612}},
        {"two pixels off centre is a place of the program's own",
         kUneven,
         {1452, 440, 1752, 640},
         2000,
         100,
         {1452, 440, 1752, 640}},
    };
    for (const Case& c : cases) {
        int width = c.monitors.back().right, height = 0;
        for (const ScreenRect& m : c.monitors) height = std::max(height, m.bottom);
        EXPECT_EQ(Text(PlaceOnOneMonitor(c.window, c.monitors, c.pointerX, c.pointerY, width, height)), Text(c.want))
            << c.what;
    }
}

TEST(MonitorPlacement, ThePointersMonitorIsTheOneHoldingItElseTheNearest) {
    // Heads of different heights leave a gap below the shorter one.
    const std::vector<ScreenRect> heads = {{0, 0, 800, 600}, {800, 0, 1824, 768}};
    EXPECT_EQ(Text(MonitorHolding(heads, 799, 0)), Text(heads[0]));
    EXPECT_EQ(Text(MonitorHolding(heads, 800, 0)), Text(heads[1]));
    EXPECT_EQ(Text(MonitorHolding(heads, 100, 700)), Text(heads[0])) << "in the gap below the first";
    EXPECT_EQ(Text(MonitorHolding(heads, 790, 767)), Text(heads[1])) << "nearer the second";
}

TEST(MonitorPlacement, TheDriversMonitorsAreClippedToTheScreen) {
    EXPECT_EQ(MonitorsOfScreen({}, 640, 480).size(), 1u);
    EXPECT_EQ(Text(MonitorsOfScreen({}, 640, 480)[0]), "0,0-640,480") << "none reported: the whole screen";
    std::vector<ScreenRect> clipped =
        MonitorsOfScreen({{-10, 0, 400, 480}, {700, 0, 900, 480}, {400, 0, 800, 600}}, 640, 480);
    ASSERT_EQ(clipped.size(), 2u) << "one lies off the screen";
    EXPECT_EQ(Text(clipped[0]), "0,0-400,480");
    EXPECT_EQ(Text(clipped[1]), "400,0-640,480");
}
