// Drawing text onto a surface: where the ink lands, what the clip keeps out, and what
// DT_CALCRECT measures. The surface is larger than the clip, so a pixel drawn one too far
// shows in the guard margin around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdi/FontResolver.h"
#include "gdi/TextPainter.h"
#include "winconst.h"

namespace platform {
namespace {

constexpr uint32_t kGround = 0xC0C0C0;
constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kPaper = 0xFFFFFF;

class TextPainterTest : public testing::Test {
protected:
    void SetUp() override {
        surface.width = 120;
        surface.height = 60;
        surface.data.assign(static_cast<size_t>(surface.width) * surface.height, kGround);
        face = FontResolver().ResolvePoints("MS Sans Serif", 8);
        ASSERT_FALSE(face->IsMissing());
    }

    // The smallest rectangle around every pixel of the colour; empty when there is none.
    ScreenRect Bounds(uint32_t color) const {
        ScreenRect box{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (surface.at(x, y) == color) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }

    bool Inside(const ScreenRect& inner, const ScreenRect& outer) const {
        return !inner.empty() && inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }

    int Draw(const std::string& text, ScreenRect rect, unsigned format, const ScreenRect& clip = {0, 0, 120, 60},
             TextColors colors = {kInk, kPaper, false}) {
        TextPainter painter(surface, clip, *face, colors);
        return painter.DrawText(text, rect, format);
    }

    // DrawText with DT_CALCRECT: the rect it gives back, and the height in *height.
    ScreenRect Measure(const std::string& text, ScreenRect rect, unsigned format, int* height) {
        TextPainter painter(surface, {0, 0, 120, 60}, *face, {kInk, kPaper, false});
        *height = painter.DrawText(text, rect, format | DT_CALCRECT);
        return rect;
    }

    Pixels surface;
    std::shared_ptr<FontFace> face;
};

TEST_F(TextPainterTest, InkStaysInsideTheRect) {
    const ScreenRect rect{10, 10, 110, 50};
    EXPECT_EQ(Draw("Password:", rect, DT_LEFT), 13);
    const ScreenRect ink = Bounds(kInk);
    EXPECT_TRUE(Inside(ink, rect));
    EXPECT_EQ(ink.left, 10 + face->GlyphOf('P').left);  // "P" starts at the pen
}

TEST_F(TextPainterTest, NothingOutsideTheClip) {
    const ScreenRect clip{14, 12, 30, 18};
    Draw("Password: WWWW", {10, 10, 110, 50}, DT_LEFT, clip);
    const ScreenRect ink = Bounds(kInk);
    EXPECT_TRUE(Inside(ink, clip));
}

TEST_F(TextPainterTest, TheRectClipsUnlessNoClip) {
    Draw("Cancel", {10, 10, 20, 50}, DT_LEFT);
    EXPECT_LE(Bounds(kInk).right, 20);
    Draw("Cancel", {10, 30, 20, 50}, DT_LEFT | DT_NOCLIP);
    EXPECT_GT(Bounds(kInk).right, 20);
}

TEST_F(TextPainterTest, SurfaceEdgesAreAlwaysAClip) {
    // Text running off every edge of the surface must not write outside it.
    Draw("WWWWWWWWWWWWWWWWWWWWWWWW", {-7, -5, 200, 100}, DT_LEFT | DT_NOCLIP, {-50, -50, 500, 500});
    Draw("gjpqy", {100, 52, 200, 100}, DT_LEFT | DT_NOCLIP, {-50, -50, 500, 500});
    EXPECT_EQ(surface.data.size(), 120u * 60u);
    EXPECT_EQ(Bounds(kInk).top, 0);
}

struct AlignCase {
    const char* name;
    unsigned format;
    int left, top;  // where the text cell starts, checked through the opaque background
};

class TextAlignTable : public TextPainterTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTable, PlacesTheCell) {
    const AlignCase& c = GetParam();
    const int width = face->Advance('O') + face->Advance('K');
    const ScreenRect rect{10, 10, 110, 50};  // 100 by 40
    Draw("OK", rect, c.format, rect, {kInk, kPaper, true});
    ScreenRect cell = Bounds(kPaper);
    const ScreenRect ink = Bounds(kInk);
    cell = {std::min(cell.left, ink.left), std::min(cell.top, ink.top), std::max(cell.right, ink.right),
            std::max(cell.bottom, ink.bottom)};
    const int expectedLeft = c.left >= 0 ? c.left : (c.left == -1 ? 10 + (100 - width) / 2 : 110 - width);
    EXPECT_EQ(cell.left, expectedLeft);
    EXPECT_EQ(cell.right, expectedLeft + width);
    EXPECT_EQ(cell.top, c.top);
    EXPECT_EQ(cell.bottom, c.top + 13);
}

// left -1 stands for centred, -2 for right-aligned.
INSTANTIATE_TEST_SUITE_P(Text, TextAlignTable,
                         testing::Values(AlignCase{"Left", DT_LEFT, 10, 10}, AlignCase{"Center", DT_CENTER, -1, 10},
                                         AlignCase{"Right", DT_RIGHT, -2, 10},
                                         AlignCase{"VCenter", DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1,
                                                   10 + (40 - 13) / 2},
                                         AlignCase{"Bottom", DT_BOTTOM | DT_SINGLELINE, 10, 50 - 13},
                                         AlignCase{"VCenterNeedsSingleLine", DT_VCENTER, 10, 10}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(TextPainterTest, CalcRectMeasuresOneLineAndDrawsNothing) {
    int height = 0;
    const ScreenRect rect = Measure("Cancel", {5, 7, 200, 7}, DT_SINGLELINE, &height);
    EXPECT_EQ(height, 13);
    EXPECT_EQ(rect.bottom, 7 + 13);
    int width = 0;
    for (char c : std::string("Cancel")) width += face->Advance(static_cast<uint8_t>(c));
    EXPECT_EQ(rect.right, 5 + width);
    EXPECT_TRUE(Bounds(kInk).empty());
}

TEST_F(TextPainterTest, CalcRectMeasuresThreeWrappedLines) {
    // The unlock dialog's message in its 140 dialog units at 6 pixels to 4 units: 210 pixels.
    const std::string text =
        "This screen saver is password protected.  You must type in the screen saver password "
        "to turn off the screen saver.";
    int height = 0;
    const ScreenRect rect = Measure(text, {0, 0, 210, 0}, DT_WORDBREAK, &height);
    EXPECT_EQ(height, 39);
    EXPECT_EQ(rect.bottom, 39);
    EXPECT_LE(rect.right, 210);
    EXPECT_GT(rect.right, 150);
}

TEST_F(TextPainterTest, CalcRectOfEmptyTextIsEmpty) {
    int height = -1;
    const ScreenRect rect = Measure("", {3, 4, 50, 40}, DT_WORDBREAK, &height);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(rect.bottom, 4);
}

TEST_F(TextPainterTest, MnemonicUnderlineIsOneRowBelowTheBaseline) {
    Draw("&Old", {10, 10, 110, 50}, DT_LEFT);
    // A row of ink as wide as the "O" under the baseline: row 10 + ascent 10 + 1.
    int inkInRow = 0;
    for (int x = 0; x < surface.width; ++x) inkInRow += surface.at(x, 21) == kInk;
    EXPECT_EQ(inkInRow, face->Advance('O'));
    EXPECT_EQ(surface.at(10, 21), kInk);

    // Without the prefix meaning there is no underline, and "&" itself is drawn.
    surface.data.assign(surface.data.size(), kGround);
    Draw("&Old", {10, 10, 110, 50}, DT_LEFT | DT_NOPREFIX);
    inkInRow = 0;
    for (int x = 0; x < surface.width; ++x) inkInRow += surface.at(x, 21) == kInk;
    EXPECT_EQ(inkInRow, 0);
}

TEST_F(TextPainterTest, OpaqueFillsOnlyTheTextCell) {
    TextPainter painter(surface, {0, 0, 120, 60}, *face, {kInk, kPaper, true});
    painter.TextOut(20, 5, "Hi");
    const ScreenRect cell = Bounds(kPaper);
    EXPECT_EQ(cell.left, 20);
    EXPECT_EQ(cell.top, 5);
    EXPECT_EQ(cell.bottom, 5 + 13);
    EXPECT_EQ(surface.at(19, 10), kGround);
}

TEST_F(TextPainterTest, TextOutPutsTheCellTopAtY) {
    TextPainter painter(surface, {0, 0, 120, 60}, *face, {kInk, kPaper, false});
    painter.TextOut(3, 20, "H");
    const ScreenRect ink = Bounds(kInk);
    // A capital sits on the baseline, ascent rows below the top, and reaches above its middle.
    EXPECT_EQ(ink.bottom, 20 + face->Metrics().ascent);
    EXPECT_LT(ink.top, 20 + 5);
    EXPECT_GE(ink.top, 20);
}

TEST_F(TextPainterTest, AnyBytesDrawWithoutFault) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    all += std::string(5, '\0');
    const ScreenRect clip{5, 5, 115, 55};
    for (unsigned format : {0u, unsigned(DT_WORDBREAK), unsigned(DT_SINGLELINE | DT_NOPREFIX)})
        Draw(all, {5, 5, 115, 55}, format, clip);
    TextPainter(surface, clip, *face, {kInk, kPaper, true}).TextOut(5, 5, all);
    EXPECT_TRUE(Inside(Bounds(kInk), clip));
}

TEST_F(TextPainterTest, MissingFaceDrawsNothingButMeasures) {
    auto missing = FontFace::Missing();
    TextPainter painter(surface, {0, 0, 120, 60}, *missing, {kInk, kPaper, false});
    ScreenRect rect{0, 0, 120, 60};
    EXPECT_GT(painter.DrawText("&Hello\nWorld", rect, DT_LEFT), 0);
    painter.TextOut(0, 0, "Hello");
    EXPECT_TRUE(Bounds(kInk).empty());
}

}  // namespace
}  // namespace platform
