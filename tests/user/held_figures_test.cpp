// A disc drawn through a window's context may be held back (filled, no outline), but
// whoever next reads or changes the window's surface sees it there first: the screen, a
// window made over it, the context's release, another context drawing over it, a resize
// of the window, and the window's destruction.
#include <gtest/gtest.h>

#include <functional>

#include "gdi/DcTable.h"
#include "support/RecordingTask.h"
#include "user/WindowManager.h"

using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

namespace {

constexpr COLORREF kDisc = RGB(0x12, 0x34, 0x56);
constexpr uint32_t kDiscPixel = 0x123456;  // the same colour as a surface holds it
constexpr COLORREF kOver = RGB(0x65, 0x43, 0x21);
constexpr uint32_t kOverPixel = 0x654321;

// The window and its context, with a disc of radius 20 about (50, 50) just drawn and
// not yet read.
struct Drawn {
    HWND window = 0;
    HDC dc = 0;
};

Drawn DrawDisc() {
    Drawn d;
    d.window = testbody::Popup(0, 0, 200, 150);
    d.dc = GetDC(d.window);
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    HBRUSH brush = CreateSolidBrush(kDisc);
    HGDIOBJ previous = SelectObject(d.dc, brush);
    Ellipse(d.dc, 30, 30, 70, 70);
    SelectObject(d.dc, previous);
    DeleteObject(brush);
    return d;
}

uint32_t SurfacePixel(HWND window, int x, int y) {
    const platform::Window* w = platform::WindowManager::Get().Find(window);
    return w && w->surface ? w->surface->at(x, y) & 0x00FFFFFF : 0xFFFFFFFF;
}

}  // namespace

TEST(HeldFigures, WhateverReadsOrChangesTheSurfaceNextSeesTheDiscFirst) {
    ScenarioOptions options;
    options.width = 320;
    options.height = 240;
    struct Case {
        const char* name;
        // Reads or changes the surface after the disc; returns the pixel at the disc's
        // centre as that reader sees it.
        std::function<uint32_t(Scenario&, Drawn&)> read;
        uint32_t expected;
    } cases[] = {
        {"the screen", [](Scenario& s, Drawn&) { return s.ScreenPixel(50, 50); }, kDiscPixel},
        {"a window made over it starts with the picture under it",
         [](Scenario&, Drawn&) {
             HWND over = testbody::Popup(40, 40, 30, 30);
             return SurfacePixel(over, 10, 10);
         },
         kDiscPixel},
        {"the context's release",
         [](Scenario&, Drawn& d) {
             ReleaseDC(d.window, d.dc);
             d.dc = 0;
             return SurfacePixel(d.window, 50, 50);
         },
         kDiscPixel},
        {"another context fills over it, and that fill stays on top",
         [](Scenario&, Drawn& d) {
             HDC other = GetDC(d.window);
             HBRUSH brush = CreateSolidBrush(kOver);
             RECT left{0, 0, 50, 150};
             FillRect(other, &left, brush);
             DeleteObject(brush);
             ReleaseDC(d.window, other);
             // The disc's right half stays; its left half is under the fill.
             return SurfacePixel(d.window, 45, 50) == kOverPixel ? SurfacePixel(d.window, 55, 50) : 0xFFFFFFFF;
         },
         kDiscPixel},
        {"a resize keeps what the window drew",
         [](Scenario&, Drawn& d) {
             MoveWindow(d.window, 0, 0, 250, 180, FALSE);
             return SurfacePixel(d.window, 50, 50);
         },
         kDiscPixel},
    };
    for (const Case& c : cases) {
        Scenario s(options);
        uint32_t seen = 0;
        testbody::RunBody(s, [&] {
            testbody::RegisterRecorder();
            Drawn d = DrawDisc();
            ASSERT_TRUE(platform::DcTable::Get().Figures().HeldBy(d.dc)) << "a disc like the painter's is held back";
            seen = c.read(s, d);
            if (d.dc) ReleaseDC(d.window, d.dc);
            DestroyWindow(d.window);
        });
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST(HeldFigures, AWindowDestroyedWhileItsContextHoldsADiscLeavesNothingHeld) {
    Scenario s;
    bool heldBefore = false, heldAfter = true;
    testbody::RunBody(s, [&] {
        testbody::RegisterRecorder();
        Drawn d = DrawDisc();
        heldBefore = platform::DcTable::Get().Figures().HeldBy(d.dc);
        DestroyWindow(d.window);  // its surface goes; the context, not released, stays
        heldAfter = platform::DcTable::Get().Figures().HeldBy(d.dc);
        // Drawing elsewhere now paints nothing into the surface that is gone.
        HWND other = testbody::Popup(0, 0, 100, 100);
        HDC dc = GetDC(other);
        SetPixel(dc, 1, 1, RGB(1, 2, 3));
        ReleaseDC(other, dc);
        DestroyWindow(other);
        ReleaseDC(d.window, d.dc);
    });
    EXPECT_TRUE(heldBefore);
    EXPECT_FALSE(heldAfter) << "the disc went into the surface before the surface went";
}
