// What reaches the driver: a window over the whole screen is presented from its own
// surface, with no copy of the desktop or of the composed screen kept beside it, and an
// area that one fill made a single colour goes as a fill. Whatever the way, the driver
// shows exactly the composition of the windows over the desktop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drivers/headless/HeadlessDriver.h"
#include "kernel/TaskState.h"
#include "support/RecordingTask.h"
#include "user/Compositor.h"

using namespace testbody;
using platform::Compositor;
using platform::HeadlessDriver;
using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

namespace {

// Draws into windows over a patterned desktop and, after pumping, checks that the headless
// driver's screen equals a fresh capture from the compositor. The driver's running counters, read
// before and after a frame, tell how many pixels went out as fills or were presented, and the
// compositor's held bytes tell whether it keeps a buffer of its own. Setup has to be pumped before
// a counter is read, or its own output would be counted as part of the frame.
constexpr int kW = 96, kH = 64;

// The rectangle is in client coordinates with right and bottom excluded, so {10, 5, 40, 25} covers
// 30 by 20 pixels. The brush is passed to FillRect without being selected, so it can be deleted at
// once.
void FillArea(HWND w, RECT r, COLORREF color) {
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

// The bounding square has sides of 2r, so a radius of 20 touches at most 40 by 40 pixels. The old
// brush is selected back first because a brush must not be deleted while a DC still holds it.
void Disc(HWND w, int x, int y, int r, COLORREF color) {
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ old = SelectObject(dc, brush);
    Ellipse(dc, static_cast<int16_t>(x - r), static_cast<int16_t>(y - r), static_cast<int16_t>(x + r),
            static_cast<int16_t>(y + r));
    SelectObject(dc, old);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

ScenarioOptions Patterned() {
    ScenarioOptions options;
    options.width = kW;
    options.height = kH;
    options.desktop.width = kW;
    options.desktop.height = kH;
    // The unsigned product wraps without harm. As the multiplier is odd, the low 24 bits differ
    // for each of the 6144 pixels, so a desktop pixel shown in the wrong place cannot match by
    // chance.
    for (int i = 0; i < kW * kH; ++i) options.desktop.data.push_back(static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF);
    return options;
}

// The cast is unchecked and holds only while the current driver is the headless one.
HeadlessDriver& Driver() { return static_cast<HeadlessDriver&>(platform::CurrentDriver()); }

// The pixels where the driver's screen differs from the windows composed over the desktop.
int Wrong(const Scenario& s) {
    const platform::Pixels& shown = s.Screen();
    platform::Pixels composed = Compositor::Get().Capture({0, 0, kW, kH});
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) n += (shown.at(x, y) & 0xFFFFFF) != (composed.at(x, y) & 0xFFFFFF);
    return n;
}

// A row runs in two steps: windows is called and pumped first, then frame draws, and only pixels
// filled during the second step count towards filled.
struct FrameCase {
    const char* name;
    // Makes the windows; returns the one whose frame is drawn.
    std::function<HWND()> windows;
    std::function<void(HWND)> frame;
    uint64_t filled;  // pixels the frame should send as fills
};

const FrameCase kFrames[] = {
    {"the clear of a window over the screen is one fill", [] { return Popup(0, 0, kW, kH, WS_EX_TOPMOST); },
     [](HWND w) {
         FillArea(w, {0, 0, kW, kH}, RGB(0, 0, 0));
     },
     kW* kH},
    {"a fill of part of the window is a fill of that part", [] { return Popup(0, 0, kW, kH); },
     [](HWND w) {
         FillArea(w, {10, 5, 40, 25}, RGB(200, 10, 10));
     },
     30 * 20},
    {"a disc drawn after the clear in the same frame makes it no fill", [] { return Popup(0, 0, kW, kH); },
     [](HWND w) {
         FillArea(w, {0, 0, kW, kH}, RGB(0, 0, 0));
         // Both drawings happen before the next pump and so reach the driver as one frame; the
         // area is no longer a single colour, and no part of it may go as a fill.
         Disc(w, 30, 30, 12, RGB(10, 200, 90));
     },
     0},
    {"a fill with a disc before it still shows the fill over the disc", [] { return Popup(0, 0, kW, kH); },
     [](HWND w) {
         Disc(w, 30, 30, 12, RGB(10, 200, 90));
         // The later fill covers the disc entirely, so the whole window is one colour again and
         // all 6144 pixels count.
         FillArea(w, {0, 0, kW, kH}, RGB(0, 0, 40));
     },
     kW* kH},
    {"a clear under a window above it is composed, not filled",
     [] {
         HWND back = Popup(0, 0, kW, kH);
         Popup(20, 10, 30, 20, WS_EX_TOPMOST);
         return back;
     },
     [](HWND w) {
         FillArea(w, {0, 0, kW, kH}, RGB(0, 0, 0));
     },
     0},
    {"a clear cut up by a child window is no fill",
     [] {
         // WS_CLIPCHILDREN keeps the parent's drawing out of the child's 20 by 20 square, so the
         // clear does not reach the whole client area.
         HWND parent = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kW, kH, 0, 0,
                                      kInstance, nullptr);
         Child(parent, 10, 10, 20, 20);
         return parent;
     },
     [](HWND w) {
         FillArea(w, {0, 0, kW, kH}, RGB(0, 0, 0));
     },
     0},
    {"a window moved after its clear is no fill", [] { return Popup(0, 0, kW, kH); },
     [](HWND w) {
         FillArea(w, {0, 0, kW, kH}, RGB(0, 0, 0));
         // The move comes before the pump, so when the frame is presented the desktop must show in
         // the left 8 columns and the top 4 rows.
         MoveWindow(w, 8, 4, kW, kH, FALSE);
     },
     0},
    {"a window over the screen from beyond its corner is composed", [] { return Popup(-8, -4, kW + 8, kH + 4); },
     [](HWND w) { Disc(w, 40, 30, 12, RGB(10, 200, 90)); }, 0},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ScreenFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ScreenFrames, ShowTheCompositionAndFillOnlySolidAreas) {
    const FrameCase& c = GetParam();
    Scenario s(Patterned());
    RunBody(s, [&] {
        RegisterRecorder();
        HWND w = c.windows();
        ASSERT_NE(w, 0);
        Pump();
        EXPECT_EQ(Wrong(s), 0) << "before the frame";
        // The counter runs on through the scenario, so only the difference belongs to the frame.
        uint64_t filledBefore = Driver().FilledPixels();
        c.frame(w);
        Pump();
        EXPECT_EQ(Wrong(s), 0) << "after the frame";
        EXPECT_EQ(Driver().FilledPixels() - filledBefore, c.filled);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFrames, ::testing::ValuesIn(kFrames), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, so spaces and commas become
    // underscores. The cast matters because isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(ScreenBuffers, AWindowOverTheWholeScreenIsTheScreen) {
    Scenario s(Patterned());
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND saver = Popup(0, 0, kW, kH, WS_EX_TOPMOST);
        Pump();
        EXPECT_EQ(Wrong(s), 0);
        EXPECT_EQ(Compositor::Get().HeldBytes(), 0u) << "the desktop went into the window's surface";
        Disc(saver, 40, 30, 20, RGB(250, 250, 10));
        uint64_t before = Driver().PresentedPixels();
        Pump();
        EXPECT_EQ(Wrong(s), 0);
        EXPECT_EQ(Driver().PresentedPixels() - before, 40u * 40u) << "only the disc's square is presented";

        // A dialog over it needs the composed screen while it shows, and not after.
        HWND dialog = Popup(30, 20, 40, 30, WS_EX_TOPMOST);
        FillArea(dialog, {0, 0, 40, 30}, RGB(192, 192, 192));
        // This disc spans x 30 to 70 and y 10 to 50, partly under the dialog. The pixel at 45, 30
        // lies in both, so it must be the dialog's grey now and the disc's blue once the dialog is
        // gone.
        Disc(saver, 50, 30, 20, RGB(10, 10, 250));
        Pump();
        EXPECT_EQ(Wrong(s), 0) << "the dialog over the saver";
        EXPECT_EQ(s.ScreenPixel(45, 30), 0xC0C0C0u);
        DestroyWindow(dialog);
        Pump();
        EXPECT_EQ(Wrong(s), 0) << "the dialog's area shows the saver's surface again";
        EXPECT_EQ(s.ScreenPixel(45, 30), 0x0A0AFAu);
        EXPECT_EQ(Compositor::Get().HeldBytes(), 0u);
    });
}

}  // namespace
