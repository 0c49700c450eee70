// The text calls: GetTextExtent, TextOut and DrawText in a device context's font, colours
// and background mode.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/FontObjects.h"
#include "gdi/GdiObjects.h"
#include "gdi/TextMeasure.h"
#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

namespace {

// A white 200 x 100 window at the screen's origin, with a device context for it.
struct Canvas {
    HWND hwnd = 0;
    HDC dc = 0;
    // The brush is the system colour's index plus one, the Windows way of naming a class
    // background without making a brush object. UpdateWindow paints the window at once, so the
    // white ground is down before a test draws; a paint still pending could erase the text later.
    Canvas() {
        RegisterRecorder("Canvas", static_cast<HBRUSH>(COLOR_WINDOW + 1));
        hwnd = Popup(0, 0, 200, 100, 0, "Canvas");
        UpdateWindow(hwnd);
        dc = GetDC(hwnd);
    }
    // The context goes back while its window still exists, so the order of these two calls
    // matters.
    ~Canvas() {
        ReleaseDC(hwnd, dc);
        DestroyWindow(hwnd);
    }
};

// Right and bottom are exclusive, so 10 to 60 looks at columns 10 through 59. The colour is
// 0xRRGGBB, while a COLORREF keeps red in its low byte: text drawn with RGB(0, 0, 255) is looked
// for here as 0x0000FF, and RGB(255, 0, 0) as 0xFF0000.
bool AnyPixel(const Scenario& s, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (s.ScreenPixel(x, y) == colour) return true;
    return false;
}

}  // namespace

TEST(TextApi, ExtentIsTheSumOfAdvancesByTheFontHeight) {
    Scenario s;
    RunBody(s, [] {
        Canvas c;
        const platform::FontFace& system = platform::FaceOfFont(0);
        // A count of -1 means the text runs to its zero byte. The result packs the width in the
        // low word and the height in the high word.
        DWORD extent = GetTextExtent(c.dc, "Password", -1);
        EXPECT_EQ(LOWORD(extent), platform::TextExtent(system, "Password").width);
        EXPECT_EQ(HIWORD(extent), system.Metrics().height);
        EXPECT_EQ(HIWORD(extent), 16) << "the system font keeps the classic 16-pixel line";
        EXPECT_EQ(GetTextExtent(c.dc, "Password", 4), GetTextExtent(c.dc, "Pass", -1)) << "a count";
        // The count of 5 takes in the zero byte and the "ss" after it, yet only "Pa" is measured.
        EXPECT_EQ(GetTextExtent(c.dc, "Pa\0ss", 5), GetTextExtent(c.dc, "Pa", -1)) << "stops at a zero byte";
        EXPECT_EQ(LOWORD(GetTextExtent(c.dc, nullptr, 3)), 0);
        EXPECT_EQ(GetTextExtent(0x1234, "x", 1), 0u) << "not a device context";

        HFONT small = platform::CreateFontObject("MS Sans Serif", 8, 400);
        // The old font is kept because a font can't be deleted while a context holds it: the first
        // DeleteObject below must fail, and the second succeeds once the old font is back.
        HGDIOBJ old = SelectObject(c.dc, small);
        EXPECT_EQ(HIWORD(GetTextExtent(c.dc, "x", 1)), platform::FaceOfFont(small).Metrics().height);
        EXPECT_LT(LOWORD(GetTextExtent(c.dc, "Password", -1)), LOWORD(extent)) << "the selected font measures";
        EXPECT_FALSE(DeleteObject(small)) << "still selected";
        SelectObject(c.dc, old);
        EXPECT_TRUE(DeleteObject(small));
    });
}

TEST(TextApi, TextOutFillsTheCellOnlyWhenOpaque) {
    Scenario s;
    // Each flag starts at the opposite of what is expected, so the test also fails if the sample
    // at 50 never runs.
    bool opaqueRed = false, transparentRed = true, blueInk = false;
    s.At(50, [&] {
        // The two strips match the two TextOut calls, at y 10 and y 50, and don't overlap, so red
        // from the opaque text can't be taken for red under the transparent one.
        opaqueRed = AnyPixel(s, 10, 10, 60, 25, 0xFF0000);
        transparentRed = AnyPixel(s, 10, 50, 60, 65, 0xFF0000);
        blueInk = AnyPixel(s, 10, 50, 60, 65, 0x0000FF);
    });
    s.EndAt(100);
    RunBody(s, [] {
        Canvas c;
        SetBkColor(c.dc, RGB(255, 0, 0));
        SetTextColor(c.dc, RGB(0, 0, 255));
        // SetBkMode returns the mode it replaces, so this reads the default while setting the same
        // value again.
        EXPECT_EQ(SetBkMode(c.dc, OPAQUE), OPAQUE) << "the default mode";
        EXPECT_TRUE(TextOut(c.dc, 10, 10, "Text", 4));
        SetBkMode(c.dc, TRANSPARENT);
        EXPECT_TRUE(TextOut(c.dc, 10, 50, "Text", -1));
        EXPECT_FALSE(TextOut(0x1234, 0, 0, "x", 1));
        // Clearing the update region keeps the message loop from getting a paint that would erase
        // the text before the screen is sampled.
        ValidateRect(c.hwnd, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    });
    EXPECT_TRUE(opaqueRed);
    EXPECT_FALSE(transparentRed);
    EXPECT_TRUE(blueInk);
}

TEST(TextApi, DrawTextWrapsMeasuresAndClips) {
    Scenario s;
    // The flags start at the wrong answers here too, so a sample that never ran can't pass.
    bool inkOutside = true, inkInside = false, noClipInk = false;
    s.At(50, [&] {
        inkInside = AnyPixel(s, 10, 10, 60, 30, 0x000000);
        // This strip begins at column 60, the first one past the clipped rectangle's exclusive
        // right edge.
        inkOutside = AnyPixel(s, 60, 10, 120, 30, 0x000000);
        noClipInk = AnyPixel(s, 60, 60, 200, 80, 0x000000);
    });
    s.EndAt(100);
    RunBody(s, [] {
        Canvas c;
        // The line height is taken from the context's font, so the expected heights follow the
        // font: with a 16-pixel line, two lines make 32.
        const int line = HIWORD(GetTextExtent(c.dc, "x", 1));
        RECT r = {0, 0, 80, 0};
        EXPECT_EQ(DrawText(c.dc, "one two three four", -1, &r, DT_WORDBREAK | DT_CALCRECT), 2 * line);
        EXPECT_EQ(r.bottom, 2 * line) << "two lines";
        EXPECT_LE(r.right, 80);
        // Measuring a single line ignores the 1 by 1 size given and moves the right edge out to
        // the text's width, counted from left 5.
        RECT single = {5, 5, 6, 6};
        DrawText(c.dc, "one two", -1, &single, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(single.right - single.left, LOWORD(GetTextExtent(c.dc, "one two", -1)));
        // With left at 0 the right edge is the width itself, and the count of 3 leaves only "one"
        // to measure.
        RECT counted = {0, 0, 0, 0};
        DrawText(c.dc, "one two", 3, &counted, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(counted.right, LOWORD(GetTextExtent(c.dc, "one", 3)));

        SetBkMode(c.dc, TRANSPARENT);
        RECT clipped = {10, 10, 60, 30};
        DrawText(c.dc, "WWWWWWWWWWWWWWWWWWWW", -1, &clipped, DT_SINGLELINE);
        RECT loose = {10, 60, 60, 80};
        DrawText(c.dc, "WWWWWWWWWWWWWWWWWWWW", -1, &loose, DT_SINGLELINE | DT_NOCLIP);
        EXPECT_EQ(DrawText(c.dc, "x", 1, nullptr, 0), 0);
        ValidateRect(c.hwnd, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    });
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkOutside) << "clipped to its rectangle";
    EXPECT_TRUE(noClipInk) << "DT_NOCLIP draws past it";
}

// A font object keeps the face it was made with, beside the object, for as long as it
// lives; what is no font, or no longer one, draws with the system font.
TEST(TextApi, AFontKeepsItsFacesNameForItsLife) {
    Scenario s;
    RunBody(s, [] {
        // The object keeps the name that was asked for, "Courier New", while the face found for it
        // reports the family "Liberation Mono"; the checks below cover both.
        HFONT mono = platform::CreateFontObject("Courier New", 10, 400);
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        struct Case {
            HGDIOBJ object;
            const char* family;
            const char* what;
        } cases[] = {
            {mono, "Liberation Mono", "a font made with a face of its own"},
            {GetStockObject(11), "Liberation Mono", "a fixed stock font (ANSI_FIXED_FONT)"},
            {GetStockObject(ANSI_VAR_FONT), "Liberation Sans", "a variable stock font"},
            {brush, "Liberation Sans", "a brush: the system font"},
        };
        for (const Case& c : cases) EXPECT_EQ(platform::FaceOfFont(c.object).Family(), c.family) << c.what;
        EXPECT_EQ(platform::GdiObjects::Get().Face(mono), "Courier New");
        EXPECT_EQ(platform::GdiObjects::Get().Face(brush), "") << "a brush has no face";
        // The handle is used after this only as a number. No object is made in between that could
        // be given the same one.
        ASSERT_TRUE(DeleteObject(mono));
        EXPECT_EQ(platform::GdiObjects::Get().Face(mono), "") << "a deleted font's face goes with it";
        EXPECT_EQ(platform::FaceOfFont(mono).Family(), "Liberation Sans") << "a deleted font: the system font";
        // The live count after the body must be zero, so the brush has to go as well; the stock
        // fonts are not deleted.
        DeleteObject(brush);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}
