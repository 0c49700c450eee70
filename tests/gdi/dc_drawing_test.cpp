// Drawing through device contexts: objects, clipping to the window, painting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

TEST(DcDrawing, EllipseFillsWithTheBrushAndOutlinesWithThePen) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 200, 200);
        HDC dc = GetDC(w);
        HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Ellipse(dc, 10, 10, 31, 31);
        EXPECT_EQ(s.ScreenPixel(20, 20), 0x0A141Eu) << "inside: the brush";
        // The box spans 10 to 30 on both axes, as its right and bottom edges are exclusive, so
        // column 20 is its middle and row 10 the top of the outline.
        EXPECT_EQ(s.ScreenPixel(20, 10), 0xC80000u) << "the top of the outline: the pen";
        // The pen that this call returns is dropped, because oldPen already holds the one to put
        // back at the end.
        SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, 50, 50, 71, 71);
        EXPECT_EQ(s.ScreenPixel(60, 50), 0x0A141Eu) << "a null pen draws no outline";
        // The original objects go back in before the deletes, since a pen or brush must not be
        // deleted while a context has it selected.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        ReleaseDC(w, dc);
        DestroyWindow(w);
    });
    // Checked after the body has ended, when each context, object and window it made should be
    // gone; a missing release or delete shows up as a count above zero.
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

namespace {

// A figure drawn black at (10, 10) on the desktop, as rows of '#' (black) and '.' (the
// desktop), seven pixels each way.
struct FigureCase {
    const char* what;
    bool ellipse;
    bool pen;
    // Both are exclusive: with a pen, right = 14 and bottom = 13 give columns 10 to 13 and rows 10
    // to 12, a figure of 4 x 3 pixels.
    int16_t right, bottom;  // the box runs from (10, 10) to here
    std::vector<std::string> rows;
};

// Draws the figure straight on the desktop and reads the 7 x 7 block at (10, 10) back as text, so
// that a failed comparison prints both pictures. Pen and brush are stock objects, so nothing has
// to be deleted.
std::vector<std::string> DrawFigure(Scenario& s, const FigureCase& c) {
    std::vector<std::string> rows;
    RunBody(s, [&] {
        HDC dc = GetDC(0);
        SelectObject(dc, GetStockObject(c.pen ? BLACK_PEN : NULL_PEN));
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        if (c.ellipse)
            Ellipse(dc, 10, 10, c.right, c.bottom);
        else
            Rectangle(dc, 10, 10, c.right, c.bottom);
        for (int y = 10; y < 17; ++y) {
            std::string row;
            // Outline and fill are both black, so a '#' does not tell which of them set the pixel.
            // The desktop colour must not be black, or untouched pixels would count as drawn.
            for (int x = 10; x < 17; ++x) row += s.ScreenPixel(x, y) == 0 ? '#' : '.';
            rows.push_back(row);
        }
        ReleaseDC(0, dc);
    });
    return rows;
}

}  // namespace

// With the null pen a figure is one pixel less in width and height; with a pen it fills its
// whole box, the outline included.
TEST(DcDrawing, FiguresWithoutAPenAreOnePixelSmaller) {
    // The null pen takes one off each side length: the 4 x 3 rectangle becomes 3 x 2, the 1 x 1
    // one vanishes, and the disc in a 6 x 6 box shrinks to 5 x 5.
    const FigureCase cases[] = {
        {"rectangle, pen",
         false,
         true,
         14,
         13,
         {"####...", "####...", "####...", ".......", ".......", ".......", "......."}},
        {"rectangle, null pen",
         false,
         false,
         14,
         13,
         {"###....", "###....", ".......", ".......", ".......", ".......", "......."}},
        {"rectangle 1 x 1, null pen: nothing",
         false,
         false,
         11,
         11,
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"the painter's smallest disc, pen",
         true,
         true,
         12,
         12,
         {"##.....", "##.....", ".......", ".......", ".......", ".......", "......."}},
        {"the painter's smallest disc, null pen: one pixel",
         true,
         false,
         12,
         12,
         {"#......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"disc of radius 3, pen",
         true,
         true,
         16,
         16,
         {".####..", "######.", "######.", "######.", "######.", ".####..", "......."}},
        {"disc of radius 3, null pen",
         true,
         false,
         16,
         16,
         {".###...", "#####..", "#####..", "#####..", ".###...", ".......", "......."}},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scenario, so a figure left on the desktop by one case cannot show
        // in the rows of the next.
        Scenario s;
        EXPECT_EQ(DrawFigure(s, c), c.rows);
    }
}

TEST(DcDrawing, FillRectTakesSystemColourBrushesAndStaysInTheWindow) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND w = Popup(10, 10, 50, 50);
        HDC dc = GetDC(w);
        // The rectangle reaches past the window on all four sides, so only clipping can keep the
        // fill within pixels 10 to 59.
        RECT all{-100, -100, 500, 500};
        // A system colour is passed as its index plus one in place of a brush handle, which keeps
        // index 0 apart from a null handle. No brush is created, so none is deleted.
        FillRect(dc, &all, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
        EXPECT_EQ(s.ScreenPixel(10, 10), 0xC0C0C0u);
        EXPECT_EQ(s.ScreenPixel(59, 59), 0xC0C0C0u);
        EXPECT_EQ(s.ScreenPixel(60, 60), 0x008080u) << "clipped to the window";
        EXPECT_EQ(s.ScreenPixel(9, 30), 0x008080u);
        ReleaseDC(w, dc);
        DestroyWindow(w);
    });
}

TEST(DcDrawing, AChildIsClippedToItselfAndBySiblingsAboveIt) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND parent = Popup(0, 0, 100, 100);
        HWND above = Child(parent, 10, 10, 20, 20, 1);
        // In the parent the first child covers 10 to 29 and this one 20 to 39, on both axes. They
        // share 20 to 29, so (25, 25) must stay untouched while (35, 35) belongs to this child
        // alone.
        HWND below = Child(parent, 20, 20, 20, 20, 2);  // created later: under the first
        (void)above;
        HDC dc = GetDC(below);
        // These are the child's own coordinates: with its origin at (20, 20), the rectangle runs
        // from -30 to 120 in the parent and would cover both children and the parent if it were
        // not clipped.
        RECT all{-50, -50, 100, 100};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(s.ScreenPixel(35, 35), 0x000000u);
        EXPECT_NE(s.ScreenPixel(25, 25), 0x000000u) << "under the sibling above";
        EXPECT_NE(s.ScreenPixel(45, 45), 0x000000u) << "outside the child";
        ReleaseDC(below, dc);
        DestroyWindow(parent);
    });
}

TEST(DcDrawing, BeginPaintErasesWithTheClassBrushAndValidates) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder("Painted", static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HWND w = Popup(0, 0, 40, 40, 0, "Painted");
        HDC erasedWith = 0;
        // The handler only notes the context passed in wParam and returns nullopt, which leaves
        // the message to the default handling, so the erase with the class brush still takes
        // place.
        Handle() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_ERASEBKGND) erasedWith = wp;
            return std::nullopt;
        };
        MSG msg;
        // Taking the message out does not validate the window; the BeginPaint reached through
        // DispatchMessage does, which is why the next peek finds nothing.
        ASSERT_TRUE(PeekMessage(&msg, w, WM_PAINT, WM_PAINT, PM_REMOVE));
        DispatchMessage(&msg);  // the default: BeginPaint, EndPaint
        EXPECT_NE(erasedWith, 0) << "the erase gets the paint context";
        EXPECT_EQ(s.ScreenPixel(20, 20), 0x000000u);
        EXPECT_FALSE(PeekMessage(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "validated";
        InvalidateRect(w, nullptr, FALSE);
        EXPECT_TRUE(PeekMessage(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
        // The handler refers to the local erasedWith, so it is cleared before that variable goes
        // out of scope, and before DestroyWindow sends further messages.
        Handle() = nullptr;
        DestroyWindow(w);
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}

TEST(DcDrawing, LinesRectanglesPolygonsAndInversion) {
    Scenario s;
    RunBody(s, [&s] {
        HDC dc = GetDC(0);  // the desktop
        MoveTo(dc, 0, 5);
        LineTo(dc, 10, 5);
        EXPECT_EQ(s.ScreenPixel(0, 5), 0x000000u) << "the default pen is black";
        EXPECT_EQ(s.ScreenPixel(9, 5), 0x000000u);
        // The line covers x = 0 to 9, so (10, 5) still has the desktop's colour.
        EXPECT_EQ(s.ScreenPixel(10, 5), 0x008080u) << "the last pixel is left out";
        Rectangle(dc, 20, 20, 30, 30);
        EXPECT_EQ(s.ScreenPixel(20, 25), 0x000000u) << "outline";
        EXPECT_EQ(s.ScreenPixel(25, 25), 0xFFFFFFu) << "the default brush is white";
        POINT tri[] = {{40, 40}, {60, 40}, {50, 60}};
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Polygon(dc, tri, 3);
        // At row 45 the triangle's sides are at about x = 42.5 and 57.5, so x = 50 is well inside.
        // With the null pen selected, the black can only come from the brush.
        EXPECT_EQ(s.ScreenPixel(50, 45), 0x000000u);
        RECT r{100, 100, 110, 110};
        InvertRect(dc, &r);
        // Inversion flips each bit of the desktop's 0x008080: 00 becomes FF and 80 becomes 7F.
        EXPECT_EQ(s.ScreenPixel(105, 105), 0xFF7F7Fu);
        // GetPixel returns a COLORREF, with red in the low byte, so it is compared with RGB() and
        // not with the screen's 0xRRGGBB value.
        EXPECT_EQ(GetPixel(dc, 105, 105), RGB(0xFF, 0x7F, 0x7F));
        ReleaseDC(0, dc);
    });
}
