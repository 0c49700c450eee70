// What the spin-arrow control looks like: its picture on a 15 x 15 client area, in the
// system colours, and the inversion of the half under a held button.
#include <gtest/gtest.h>

#include <string>

#include "spin_host.h"

namespace {

using namespace spin_test;

// The screen around (left, top) as text, one character a pixel: '#' button text (black),
// '.' button face, 'w' and 'o' those two inverted, 'n' the host's navy, '?' anything else.
std::string Picture(Scenario& s, int left, int top, int width, int height) {
    std::string out;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            switch (s.ScreenPixel(x, y)) {
                case 0x000000: out += '#'; break;
                case kFace: out += '.'; break;
                case 0xFFFFFF: out += 'w'; break;
                case kFaceInverted: out += 'o'; break;
                case 0x000080: out += 'n'; break;
                default: out += '?'; break;
            }
        }
        out += '\n';
    }
    return out;
}

// The 15 x 15 control at (10, 10) with a ring of one host pixel round it.
const char kNormal[] =
    "nnnnnnnnnnnnnnnnn\n"
    "n...............n\n"
    "n.......#.......n\n"
    "n......###......n\n"
    "n.....#####.....n\n"
    "n....#######....n\n"
    "n...#########...n\n"
    "n...............n\n"
    "n###############n\n"
    "n...............n\n"
    "n...#########...n\n"
    "n....#######....n\n"
    "n.....#####.....n\n"
    "n......###......n\n"
    "n.......#.......n\n"
    "n...............n\n"
    "nnnnnnnnnnnnnnnnn\n";

const char kUpperInverted[] =
    "nnnnnnnnnnnnnnnnn\n"
    "nooooooooooooooon\n"
    "nooooooowooooooon\n"
    "noooooowwwoooooon\n"
    "nooooowwwwwooooon\n"
    "noooowwwwwwwoooon\n"
    "nooowwwwwwwwwooon\n"
    "nooooooooooooooon\n"
    "n###############n\n"
    "n...............n\n"
    "n...#########...n\n"
    "n....#######....n\n"
    "n.....#####.....n\n"
    "n......###......n\n"
    "n.......#.......n\n"
    "n...............n\n"
    "nnnnnnnnnnnnnnnnn\n";

const char kLowerInverted[] =
    "nnnnnnnnnnnnnnnnn\n"
    "n...............n\n"
    "n.......#.......n\n"
    "n......###......n\n"
    "n.....#####.....n\n"
    "n....#######....n\n"
    "n...#########...n\n"
    "n...............n\n"
    "n###############n\n"
    "nooooooooooooooon\n"
    "nooowwwwwwwwwooon\n"
    "noooowwwwwwwoooon\n"
    "nooooowwwwwooooon\n"
    "noooooowwwoooooon\n"
    "nooooooowooooooon\n"
    "nooooooooooooooon\n"
    "nnnnnnnnnnnnnnnnn\n";

// The dividing line on row 7 and the arrows' corners (7, 1), (3, 5), (11, 5) and
// (7, 13), (3, 9), (11, 9), filled and outlined in the button-text colour on the face.
TEST(SpinPaint, A15By15ControlShowsTheArrowsPixelForPixel) {
    Scenario s;
    std::string seen;
    testbody::RunBody(s, [&] {
        RegisterClasses();
        HWND host = Host();
        Arrow(host, 10, 10, 15, 15, 1);
        testbody::Pump();
        seen = Picture(s, 9, 9, 17, 17);
        DestroyWindow(host);
    });
    EXPECT_EQ(seen, kNormal);
    EXPECT_EQ(s.Live().Describe(), "");
}

// A 30 x 30 client area doubles the 15 x 15 grid: the dividing line on row 14 across the
// whole width, the arrows' corners at twice their logical places.
TEST(SpinPaint, ALargerControlScalesThePicture) {
    const struct {
        int x, y;
        char expected;
    } pixels[] = {
        {0, 14, '#'},  {29, 14, '#'}, {0, 13, '.'},  {0, 15, '.'},   // the line
        {14, 2, '#'},  {14, 1, '.'},  {6, 10, '#'},  {5, 10, '.'},   // the up arrow's corners
        {22, 10, '#'}, {23, 10, '.'}, {14, 11, '.'}, {14, 6, '#'},   // and its inside
        {14, 26, '#'}, {14, 27, '.'}, {6, 18, '#'},  {22, 18, '#'},  // the down arrow's
        {14, 17, '.'}, {14, 22, '#'}, {0, 0, '.'},   {29, 29, '.'},
    };
    Scenario s;
    std::string seen;
    testbody::RunBody(s, [&] {
        RegisterClasses();
        HWND host = Host();
        Arrow(host, 10, 10, 30, 30, 1);
        testbody::Pump();
        for (const auto& p : pixels) seen += Picture(s, 10 + p.x, 10 + p.y, 1, 1)[0];
        DestroyWindow(host);
    });
    std::string expected;
    for (const auto& p : pixels) expected += p.expected;
    EXPECT_EQ(seen, expected);
}

// Each row: where the cursor goes at its time, and what the control shows after.
TEST(SpinPaint, TheHalfUnderTheHeldButtonIsInvertedAndTogglesBack) {
    const struct {
        uint32_t ms;
        int x, y;
        const char* expected;
        const char* what;
    } steps[] = {
        {100, 17, 12, kUpperInverted, "pressed on the upper half"},
        {200, 17, 22, kLowerInverted, "moved onto the lower half"},
        {300, 17, 17, kNormal, "moved onto the dividing row"},
        {400, 17, 11, kUpperInverted, "back onto the upper half"},
        {500, 200, 200, kNormal, "moved off the control"},
        {600, 17, 23, kLowerInverted, "back onto the lower half"},
    };
    Scenario s;
    s.MoveTo(50, steps[0].x, steps[0].y);
    s.ButtonDown(steps[0].ms, Button::Left);
    std::vector<std::string> seen(std::size(steps) + 1);
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) s.MoveTo(steps[i].ms, steps[i].x, steps[i].y);
        s.At(steps[i].ms + 50, [&, i] { seen[i] = Picture(s, 9, 9, 17, 17); });
    }
    s.ButtonUp(700, Button::Left);
    s.At(750, [&] { seen.back() = Picture(s, 9, 9, 17, 17); });
    s.EndAt(800);
    testbody::RunBody(s, [] {
        RegisterClasses();
        Arrow(Host(), 10, 10, 15, 15, 1);
        Loop();
    });
    for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(seen[i], steps[i].expected) << steps[i].what;
    EXPECT_EQ(seen.back(), kNormal) << "released on the lower half";
}

// A repaint during a press: one that waits wholly inside the half is dropped; any other,
// the control's own or its parent's, paints the highlight that the press holds. Either
// way the release restores the normal look: no half stays inverted.
TEST(SpinPaint, ARepaintDuringAPressKeepsTheHighlightAndTheReleaseRestores) {
    const struct {
        RECT invalid;
        bool parent;  // the host repaints, and with it the control
        const char* what;
    } cases[] = {
        {{2, 2, 5, 5}, false, "inside the half"},
        {{0, 0, 15, 7}, false, "the whole half"},
        {{0, 0, 15, 15}, false, "the whole control"},
        {{0, 0, 400, 300}, true, "the whole parent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        HWND control = 0;
        std::string during, after;
        s.MoveTo(50, 17, 12);
        // The press arrives while the repaint waits: the queue gives input before paint.
        s.At(100, [&] {
            InvalidateRect(c.parent ? GetParent(control) : control, &c.invalid, TRUE);
            SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(7, 2));
        });
        s.At(150, [&] { during = Picture(s, 9, 9, 17, 17); });
        s.At(160, [&] { SendMessage(control, WM_LBUTTONUP, 0, MAKELONG(7, 2)); });
        s.At(180, [&] { after = Picture(s, 9, 9, 17, 17); });
        s.EndAt(200);
        testbody::RunBody(s, [&] {
            RegisterClasses();
            control = Arrow(Host(), 10, 10, 15, 15, 1);
            Loop();
        });
        EXPECT_EQ(during, kUpperInverted);
        EXPECT_EQ(after, kNormal);
    }
}

// The class brush is the window colour; the control's own painting covers it, so a test
// asks for the erase alone.
TEST(SpinPaint, TheClassBackgroundIsTheWindowColour) {
    Scenario s;
    COLORREF erased = 0;
    testbody::RunBody(s, [&] {
        RegisterClasses();
        HWND host = Host();
        HWND control = Arrow(host, 10, 10, 15, 15, 1);
        testbody::Pump();
        HDC dc = GetDC(control);
        SendMessage(control, WM_ERASEBKGND, dc, 0);
        erased = GetPixel(dc, 0, 0);
        ReleaseDC(control, dc);
        DestroyWindow(host);
    });
    EXPECT_EQ(erased, GetSysColor(COLOR_WINDOW));
}

}  // namespace
