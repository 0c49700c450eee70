// Finding faces through fontconfig, their metrics, and the Windows ANSI mapping.
#include <gtest/gtest.h>

#include <cstdio>

#include "gdi/FontResolver.h"
#include "gdi/TextEncoding.h"
#include "gdi/TextMeasure.h"
#include "support/CaseName.h"

namespace platform {
namespace {

// Drives the real font lookup and checks what comes back: which installed face answers a family
// name, the metrics and glyphs it reports, and how single bytes map to Unicode. Two
// value-parameterised tables cover lookup and mapping, and plain tests cover fallback, caching,
// size limits, bold and load failures. The expected names are Liberation families, so the results
// depend on those fonts being installed. Tests that compare faces with each other take them from
// one shared resolver; the others make a new one.
struct ResolveCase {
    const char* family;
    int weight;
    const char* expectedFamily;
    const char* expectedStyle;
};

class ResolveTable : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTable, FindsTheMetricCompatibleFace) {
    const ResolveCase& c = GetParam();
    auto face = FontResolver().ResolvePoints(c.family, 8, c.weight);
    // An assertion, not an expectation: with a placeholder face the name and size checks below
    // would say nothing about the lookup.
    ASSERT_FALSE(face->IsMissing());
    EXPECT_EQ(face->Family(), c.expectedFamily);
    EXPECT_EQ(face->Style(), c.expectedStyle);
    // 8 points at 96 dpi is 8 * 96 / 72 = 10.67 pixels, and the fraction is dropped.
    EXPECT_EQ(face->PixelSize(), 10);
}

INSTANTIATE_TEST_SUITE_P(Text, ResolveTable,
                         testing::Values(ResolveCase{"Arial", kFontWeightNormal, "Liberation Sans", "Regular"},
                                         ResolveCase{"MS Sans Serif", kFontWeightNormal, "Liberation Sans", "Regular"},
                                         ResolveCase{"ms sans serif", kFontWeightNormal, "Liberation Sans", "Regular"},
                                         ResolveCase{"MS Sans Serif", kFontWeightBold, "Liberation Sans", "Bold"},
                                         ResolveCase{"Courier New", kFontWeightNormal, "Liberation Mono", "Regular"}),
                         [](const testing::TestParamInfo<ResolveCase>& info) {
                             // The style is part of the name because "MS Sans Serif" appears with
                             // two weights, and gtest needs distinct names within a suite.
                             return testname::Words(info.param.family) + "_" + info.param.expectedStyle;
                         });

TEST(FontResolverTest, UnknownFamilyFallsBackToASansFace) {
    auto face = FontResolver().ResolvePoints("No Such Family Anywhere", 8);
    ASSERT_FALSE(face->IsMissing());
    EXPECT_EQ(face->Family(), "Liberation Sans");
    EXPECT_GT(face->Advance('A'), 0);
}

TEST(FontResolverTest, EmptyFamilyStillGivesAFace) { EXPECT_FALSE(FontResolver().Resolve("", 11)->IsMissing()); }

// Equality here compares the returned pointers. "ARIAL" must hit the entry made for "Arial", so
// case plays no part in the match, while size and weight do.
TEST(FontResolverTest, SameRequestGivesTheCachedFaceOtherSizesDoNot) {
    FontResolver resolver;
    auto first = resolver.ResolvePoints("Arial", 8);
    EXPECT_EQ(first, resolver.ResolvePoints("ARIAL", 8));
    EXPECT_NE(first, resolver.ResolvePoints("Arial", 10));
    EXPECT_NE(first, resolver.ResolvePoints("Arial", 8, kFontWeightBold));
}

// The range is 1 to 1000 pixels: -5 and 0 have to be raised, 100000 has to be lowered. Only the
// bounds are checked, not the exact size chosen.
TEST(FontResolverTest, AbsurdSizesAreClampedNotFatal) {
    for (int pixels : {-5, 0, 1, 1000, 100000}) {
        auto face = FontResolver().Resolve("Arial", pixels);
        EXPECT_GE(face->PixelSize(), 1) << pixels;
        EXPECT_LE(face->PixelSize(), 1000) << pixels;
        EXPECT_GT(face->Metrics().height, 0) << pixels;
    }
}

// Points times 96 / 72, rounded down: 10 gives 13.33 and so 13, while 9 and 12 come out whole as
// 12 and 16. Zero points still gives one pixel.
TEST(FontResolverTest, PointsToPixelsAt96Dpi) {
    EXPECT_EQ(PointsToPixels(8), 10);
    EXPECT_EQ(PointsToPixels(10), 13);
    EXPECT_EQ(PointsToPixels(12), 16);
    EXPECT_EQ(PointsToPixels(9), 12);
    EXPECT_EQ(PointsToPixels(0), 1);
}

// The classic 8-point dialog font: a 13-pixel cell with the baseline 10 below its top, and
// dialog base units of 6 by 13.
TEST(FontFaceTest, EightPointDialogFontMetrics) {
    auto face = FontResolver().ResolvePoints("MS Sans Serif", 8);
    const FontMetrics& m = face->Metrics();
    EXPECT_EQ(m.ascent, 10);
    EXPECT_EQ(m.descent, 3);
    EXPECT_EQ(m.height, 13);
    // The average width may vary within a range, but the base units derived for dialogs must be
    // exact, since dialog positions are scaled by them.
    EXPECT_GE(m.averageCharWidth, 4);
    EXPECT_LE(m.averageCharWidth, 7);
    const BaseUnits units = DialogBaseUnits(*face);
    EXPECT_EQ(units.baseX, 6);
    EXPECT_EQ(units.baseY, 13);
}

// The overstruck bold is the regular face with the regular advances, so the dialog base
// units stay those of the regular face; the family's own bold is wider.
TEST(FontFaceTest, OverstruckBoldKeepsTheRegularWidths) {
    // One resolver serves all requests, because the last check expects the very same face back as
    // the first request got.
    FontResolver resolver;
    auto regular = resolver.ResolvePoints("MS Sans Serif", 8);
    auto overstruck = resolver.ResolvePoints("MS Sans Serif", 8, kFontWeightBold, BoldBy::Overstrike);
    auto own = resolver.ResolvePoints("MS Sans Serif", 8, kFontWeightBold);
    EXPECT_EQ(overstruck->Embolden(), Emboldening::Overstrike);
    // Bold was asked for, yet the style stays "Regular": the weight comes from the emboldening
    // mode, not from another font file.
    EXPECT_EQ(overstruck->Style(), "Regular");
    EXPECT_EQ(regular->Embolden(), Emboldening::None);
    EXPECT_NE(overstruck, own);
    // Printable ASCII, 0x20 to 0x7E; 0x7F is a control byte and is left out.
    for (int b = 0x20; b < 0x7F; ++b)
        EXPECT_EQ(overstruck->Advance(static_cast<uint8_t>(b)), regular->Advance(static_cast<uint8_t>(b))) << b;
    EXPECT_EQ(DialogBaseUnits(*overstruck).baseX, 6);
    EXPECT_EQ(DialogBaseUnits(*overstruck).baseY, 13);
    EXPECT_GT(TextExtent(*own, "velmoran draws.").width, TextExtent(*overstruck, "velmoran draws.").width);
    // A normal weight asks for nothing to overstrike.
    EXPECT_EQ(resolver.ResolvePoints("MS Sans Serif", 8, kFontWeightNormal, BoldBy::Overstrike), regular);
}

// Extent is a plain sum of advances with no kerning between the letters. It doesn't treat "&" as a
// mnemonic prefix, so callers that hide the prefix must remove it before measuring.
TEST(FontFaceTest, ExtentAddsAdvancesAndCountsAmpersands) {
    auto face = FontResolver().ResolvePoints("Arial", 8);
    const TextSize ok = TextExtent(*face, "OK");
    EXPECT_EQ(ok.width, face->Advance('O') + face->Advance('K'));
    EXPECT_EQ(ok.height, face->Metrics().height);
    EXPECT_EQ(TextExtent(*face, "&OK").width, ok.width + face->Advance('&'));
    EXPECT_EQ(TextExtent(*face, "").width, 0);
}

// Loading a file directly reports failure as null, unlike the resolver, whose callers here always
// get a face they can dereference.
TEST(FontFaceTest, BadFilesAreRefused) {
    EXPECT_EQ(FontFace::Load("/nonexistent/font.ttf", 0, 11, Emboldening::None), nullptr);
    // A file that is plain text, not a font. The macro must expand to a string literal, as it is
    // joined to the path by literal concatenation.
    EXPECT_EQ(FontFace::Load(RUVA_SOURCE_DIR "/CMakeLists.txt", 0, 11, Emboldening::None), nullptr);
}

// The placeholder keeps every size above zero so that measuring and dialog scaling still work with
// it; only the glyph's coverage is empty.
TEST(FontFaceTest, MissingFaceHasSaneMetricsAndNoInk) {
    auto missing = FontFace::Missing();
    EXPECT_TRUE(missing->IsMissing());
    EXPECT_GT(missing->Metrics().height, 0);
    EXPECT_GT(missing->Metrics().averageCharWidth, 0);
    EXPECT_GT(missing->Advance('A'), 0);
    EXPECT_TRUE(missing->GlyphOf('A').coverage.empty());
    EXPECT_GT(DialogBaseUnits(*missing).baseX, 0);
    EXPECT_GT(DialogBaseUnits(*missing).baseY, 0);
}

TEST(FontFaceTest, ControlBytesTakeNoRoomPrintableOnesDo) {
    auto face = FontResolver().ResolvePoints("Arial", 8);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int b = 0; b < 256; ++b) {
        const Glyph& glyph = face->GlyphOf(static_cast<uint8_t>(b));
        // Coverage holds one entry per pixel of the glyph's box, so a glyph without ink has a zero
        // width or row count and an empty store.
        ASSERT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width) * glyph.rows) << b;
        if (IsControlByte(static_cast<uint8_t>(b)))
            EXPECT_EQ(glyph.advance, 0) << b;
        else
            EXPECT_GT(glyph.advance, 0) << b;
    }
}

struct Cp1252Case {
    uint8_t byte;
    char32_t code;
};

class Cp1252Table : public testing::TestWithParam<Cp1252Case> {};

TEST_P(Cp1252Table, MapsToUnicode) { EXPECT_EQ(Cp1252ToUnicode(GetParam().byte), GetParam().code); }

// Code page 1252 differs from Latin-1 only within 0x80 to 0x9F, so most cases sit there: 0x80
// becomes U+20AC. The unassigned 0x81 maps to its own value, as do the bytes on either side of
// that range.
INSTANTIATE_TEST_SUITE_P(Text, Cp1252Table,
                         testing::Values(Cp1252Case{0x00, 0x0000}, Cp1252Case{0x41, 0x0041}, Cp1252Case{0x7F, 0x007F},
                                         Cp1252Case{0x80, 0x20AC}, Cp1252Case{0x81, 0x0081}, Cp1252Case{0x8A, 0x0160},
                                         Cp1252Case{0x93, 0x201C}, Cp1252Case{0x9F, 0x0178}, Cp1252Case{0xA0, 0x00A0},
                                         Cp1252Case{0xE9, 0x00E9}, Cp1252Case{0xFF, 0x00FF}),
                         [](const testing::TestParamInfo<Cp1252Case>& info) {
                             // "Byte", two hex digits and the terminator take 7 of the 8
                             // characters.
                             char name[8];
                             std::snprintf(name, sizeof name, "Byte%02X", info.param.byte);
                             return std::string(name);
                         });

// Beyond the ASCII controls, the unassigned bytes 0x81 and 0x9D count as controls too, while their
// assigned neighbours 0x80 and 0x9F don't. The no-break space 0xA0 is printable.
TEST(TextEncodingTest, ControlBytes) {
    EXPECT_TRUE(IsControlByte(0x00));
    EXPECT_TRUE(IsControlByte(0x1F));
    EXPECT_FALSE(IsControlByte(0x20));
    EXPECT_TRUE(IsControlByte(0x7F));
    EXPECT_FALSE(IsControlByte(0x80));
    EXPECT_TRUE(IsControlByte(0x81));
    EXPECT_TRUE(IsControlByte(0x9D));
    EXPECT_FALSE(IsControlByte(0x9F));
    EXPECT_FALSE(IsControlByte(0xA0));
}

}  // namespace
}  // namespace platform
