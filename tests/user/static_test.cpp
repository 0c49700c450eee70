// The static control: labels in the enabled and disabled look, and icons.
#include <gtest/gtest.h>

#include <set>

#include "gdi/FontObjects.h"
#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Scenario;

namespace {

// The colours found in a window's rectangle on the screen.
std::set<uint32_t> ColoursIn(const Scenario& s, HWND hwnd) {
    // Right and bottom are exclusive, so a 100 by 16 label is read as 1600 pixels. The set keeps
    // which colours occur, not where or how often.
    RECT r;
    GetWindowRect(hwnd, &r);
    std::set<uint32_t> colours;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) colours.insert(s.ScreenPixel(x, y));
    return colours;
}

}  // namespace

TEST(Static, LabelsDrawBlackTextOnGreyAndGreyTextWhenDisabled) {
    Scenario s;
    HWND on = 0, off = 0, empty = 0;
    std::set<uint32_t> onColours, offColours, emptyColours;
    // The handles are captured by reference: they are still 0 here and are filled in by the body
    // before time 100. The colours are stored so that they can be compared after the body has
    // ended.
    s.At(100, [&] {
        onColours = ColoursIn(s, on);
        offColours = ColoursIn(s, off);
        emptyColours = ColoursIn(s, empty);
    });
    s.EndAt(200);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        on = MakeControl(host, "static", "&Old Password:", SS_LEFT, 10, 10, 100, 16, 1);
        off = MakeControl(host, "static", "&New Password:", SS_LEFT, 10, 30, 100, 16, 2);
        empty = MakeControl(host, "static", "", SS_LEFT, 10, 50, 100, 16, 3);
        EnableWindow(off, FALSE);
        EXPECT_EQ(SendMessage(on, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        Loop();
    });
    // Comparing the whole set means that not one pixel of another colour is allowed, while the
    // checks on the other labels only ask whether a colour occurs.
    EXPECT_EQ(emptyColours, (std::set<uint32_t>{0xC0C0C0})) << "an empty label is just the grey face";
    EXPECT_TRUE(onColours.count(0x000000)) << "black text";
    EXPECT_FALSE(onColours.count(0x808080));
    EXPECT_TRUE(offColours.count(0x808080)) << "grey text";
    EXPECT_FALSE(offColours.count(0x000000));
}

TEST(Static, MnemonicIsUnderlinedUnlessNoPrefix) {
    // The underline adds ink under the letter: the two labels differ only by it and the "&".
    Scenario s;
    HWND prefixed = 0, plain = 0, noPrefix = 0;
    std::vector<uint32_t> a, b, c;
    // Keeps the pixels in row order, unlike ColoursIn, so that two labels with the same colours
    // but different shapes compare as different.
    auto grab = [&s](HWND hwnd, std::vector<uint32_t>& out) {
        RECT r;
        GetWindowRect(hwnd, &r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(s.ScreenPixel(x, y));
    };
    s.At(100, [&] {
        grab(prefixed, a);
        grab(plain, b);
        grab(noPrefix, c);
    });
    s.EndAt(200);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        // The three labels share their size, left edge and style apart from SS_NOPREFIX, so their
        // pixel lists line up and differ only through what is drawn.
        prefixed = MakeControl(host, "static", "&Help", SS_LEFT, 10, 10, 60, 24, 1);
        plain = MakeControl(host, "static", "Help", SS_LEFT, 10, 40, 60, 24, 2);
        noPrefix = MakeControl(host, "static", "&Help", SS_LEFT | SS_NOPREFIX, 10, 70, 60, 24, 3);
        Loop();
    });
    // Lists of different lengths would count as unequal whatever was drawn, so the lengths are
    // compared first; each should hold 60 * 24 = 1440 pixels.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b) << "the underline";
    EXPECT_NE(c, b) << "the ampersand drawn as a character";
    EXPECT_NE(c, a);
}

TEST(Static, SetIconReturnsThePreviousIconAndShowsTheNewOne) {
    Scenario s;
    HWND icon = 0;
    uint32_t centre = 0, corner = 0;
    s.At(100, [&] {
        RECT r;
        GetWindowRect(icon, &r);
        // The sample is taken 4 pixels in from the left edge at half the height of the 32 by 32
        // control, where the hand icon is expected to be red; the corner lies outside its shape.
        centre = s.ScreenPixel(r.left + 4, r.top + 16);
        corner = s.ScreenPixel(r.left, r.top);
    });
    s.EndAt(200);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        icon = MakeControl(host, "static", "", SS_ICON, 10, 10, 32, 32, 108);
        // The first call returns 0 because no icon was set before, and the second returns the icon
        // set by the first. The comparisons rely on LoadIcon giving the same handle each time for
        // the same system icon.
        EXPECT_EQ(SendMessage(icon, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0), 0);
        EXPECT_EQ(SendMessage(icon, STM_SETICON, LoadIcon(0, IDI_HAND), 0), LoadIcon(0, IDI_EXCLAMATION));
        EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), LoadIcon(0, IDI_HAND));
        Loop();
    });
    EXPECT_EQ(centre, 0xFF0000u) << "the hand icon replaced the exclamation";
    EXPECT_EQ(corner, 0xC0C0C0u) << "grey through the transparent corner";
}

TEST(Static, FontObjectsAreCountedAndFreed) {
    Scenario s;
    testbody::RunBody(s, [&s] {
        HWND host = MakeHost();
        HWND label = MakeControl(host, "static", "Text", SS_LEFT, 10, 10, 60, 16, 1);
        HFONT font = platform::CreateFontObject("MS Sans Serif", 8, 400);
        ASSERT_NE(font, 0);
        // Exactly one, so neither the host nor the label has made a font object of its own.
        EXPECT_EQ(s.Live().fonts, 1);
        SendMessage(label, WM_SETFONT, font, 1);
        EXPECT_EQ(SendMessage(label, WM_GETFONT, 0, 0), font);
        EXPECT_EQ(platform::FaceOfFont(font).PixelSize(), 10) << "8 points";
        // The label only borrows the font. Deleting it still succeeds after the label is gone,
        // which shows that destroying the control did not free it; the count drops to 0 only with
        // DeleteObject.
        DestroyWindow(label);
        EXPECT_TRUE(DeleteObject(font));
        EXPECT_EQ(s.Live().fonts, 0);
        EXPECT_EQ(platform::FaceOfFont(font).PixelSize(), platform::FaceOfFont(0).PixelSize())
            << "a freed font falls back to the system font";
        DestroyWindow(host);
    });
}

TEST(Static, IconItemNamesItsIconByNumberAndTakesItsSize) {
    Scenario s;
    testbody::RunBody(s, [] {
        HWND host = MakeHost();
        // Instance 0: the numbers name system icons, which every task has.
        HWND byOrdinal = CreateWindowEx(0, "static", MAKEINTRESOURCE(32515), WS_CHILD | WS_VISIBLE | SS_ICON, 5, 6, 27,
                                        32, host, 1, 0, nullptr);
        HWND byText =
            CreateWindowEx(0, "static", "#32513", WS_CHILD | WS_VISIBLE | SS_ICON, 50, 6, 27, 32, host, 2, 0, nullptr);
        HWND unknown =
            CreateWindowEx(0, "static", "#7", WS_CHILD | WS_VISIBLE | SS_ICON, 90, 6, 27, 32, host, 3, 0, nullptr);
        // The first control names its icon by a number packed into the text pointer, the second by
        // the same kind of number written in decimal after a "#". Both must lead to the handle
        // LoadIcon returns.
        EXPECT_EQ(SendMessage(byOrdinal, STM_GETICON, 0, 0), LoadIcon(0, IDI_EXCLAMATION));
        EXPECT_EQ(SendMessage(byText, STM_GETICON, 0, 0), LoadIcon(0, IDI_HAND));
        // No system icon answers to number 7, so the control holds none, and the last check finds
        // it at the 27 pixels it was created with.
        EXPECT_EQ(SendMessage(unknown, STM_GETICON, 0, 0), 0);
        RECT r;
        GetWindowRect(byOrdinal, &r);
        // Created 27 wide and 32 high, the control widens to the icon's 32 by 32 while its left
        // edge stays at 5.
        EXPECT_EQ(r.right - r.left, 32);
        EXPECT_EQ(r.bottom - r.top, 32);
        EXPECT_EQ(r.left, 5) << "it keeps its place";
        GetWindowRect(unknown, &r);
        EXPECT_EQ(r.right - r.left, 27) << "no icon, no new size";
    });
}
