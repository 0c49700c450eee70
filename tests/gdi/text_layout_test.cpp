// Line breaking, mnemonics and measuring of the text layout, with a fake font whose
// advances are easy to add up: blanks 2 pixels, "i" 1, every other byte 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/TextLayout.h"
#include "winconst.h"

namespace platform {
namespace {

// Feeds short strings to TextLayout::Lines and checks the lines it returns: their text, their
// widths and where mnemonic underlines fall. The advance function is passed in as a callback, so
// no font has to be installed and every expected position can be added up by hand. One table
// covers breaking and one covers underlines; the plain tests cover widths, underlines after a wrap
// and all byte values. Changing an advance here changes the expected results throughout.
int FakeAdvance(uint8_t byte) {
    if (byte == ' ') return 2;
    if (byte == 'i') return 1;
    return 5;
}

struct LayoutCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL byte in the middle.
    std::string text;
    unsigned format;
    int width;
    // The text as laid out, with prefixes, line breaks and dropped blanks already gone.
    std::vector<std::string> lines;
};

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, BreaksIntoTheExpectedLines) {
    const LayoutCase& c = GetParam();
    std::vector<std::string> got;
    for (const TextLine& line : TextLayout::Lines(c.text, c.format, c.width, FakeAdvance)) got.push_back(line.text);
    EXPECT_EQ(got, c.lines);
}

// At width 32, "aa bb" takes 22 pixels and " cc" would bring it to 34, so the break falls before
// "cc". A word wider than the line is cut to fit, four letters at width 20, and at least one byte
// goes on each line even when the width is zero or negative. DT_SINGLELINE overrides both line
// feeds and wrapping. Empty text gives no lines at all, whereas a trailing line feed adds an empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Text, LayoutTable,
    testing::Values(
        // "ab cd" is 5+5+2+5+5 = 22 pixels.
        LayoutCase{"FitsExactly", "ab cd", DT_WORDBREAK, 22, {"ab cd"}},
        LayoutCase{"OnePixelShortWraps", "ab cd", DT_WORDBREAK, 21, {"ab", "cd"}},
        LayoutCase{"BlanksAtTheBreakAreDropped", "ab   cd", DT_WORDBREAK, 14, {"ab", "cd"}},
        LayoutCase{"TwoSpacesInsideALineKept", "a.  b", DT_WORDBREAK, 100, {"a.  b"}},
        LayoutCase{"LeadingBlankKept", " ab", DT_WORDBREAK, 100, {" ab"}},
        LayoutCase{"WrapsAtLastBlankThatFits", "aa bb cc dd", DT_WORDBREAK, 32, {"aa bb", "cc dd"}},
        LayoutCase{"LongWordIsCut", "abcdefg", DT_WORDBREAK, 15, {"abc", "def", "g"}},
        LayoutCase{"LongWordAfterShortOne", "ab cdefgh", DT_WORDBREAK, 20, {"ab", "cdef", "gh"}},
        LayoutCase{"ZeroWidthStillProgresses", "abc", DT_WORDBREAK, 0, {"a", "b", "c"}},
        LayoutCase{"NegativeWidthStillProgresses", "ab", DT_WORDBREAK, -50, {"a", "b"}},
        LayoutCase{"NoWordBreakNeverWraps", "ab cd ef", 0, 5, {"ab cd ef"}},
        LayoutCase{"LineFeed", "ab\ncd", 0, 100, {"ab", "cd"}},
        LayoutCase{"CarriageReturnLineFeed", "ab\r\ncd", 0, 100, {"ab", "cd"}},
        LayoutCase{"LoneCarriageReturn", "ab\rcd", 0, 100, {"ab", "cd"}},
        LayoutCase{"EmptyParagraphLine", "ab\n\ncd", DT_WORDBREAK, 100, {"ab", "", "cd"}},
        LayoutCase{"TrailingLineFeedStartsALine", "ab\n", 0, 100, {"ab", ""}},
        LayoutCase{"LineFeedsAndWrapping", "ab cd\nef", DT_WORDBREAK, 12, {"ab", "cd", "ef"}},
        LayoutCase{"SingleLineIgnoresLineFeeds", "ab\ncd", DT_SINGLELINE | DT_WORDBREAK, 5, {"ab\ncd"}},
        LayoutCase{"EmptyTextHasNoLines", "", DT_WORDBREAK, 100, {}},
        LayoutCase{"MnemonicStripped", "&Old", 0, 100, {"Old"}}, LayoutCase{"DoubleAmpersand", "A&&B", 0, 100, {"A&B"}},
        LayoutCase{"TrailingAmpersandDropped", "ab&", 0, 100, {"ab"}},
        LayoutCase{"NoPrefixKeepsAmpersands", "&a&&b", DT_NOPREFIX, 100, {"&a&&b"}},
        // The prefix takes no room: "&ab &cd" wraps like "ab cd".
        LayoutCase{"PrefixTakesNoRoom", "&ab &cd", DT_WORDBREAK, 22, {"ab cd"}},
        LayoutCase{"NulIsAnOrdinaryByte", std::string("a\0b", 3), 0, 100, {std::string("a\0b", 3)}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, WidthIsTheSumOfAdvancesWithoutDroppedBlanks) {
    // "ai b" is 13 pixels and the two blanks bring it to 17; "c" would make 22, past the limit of
    // 20. The blanks at the break count towards neither line's width.
    const auto lines = TextLayout::Lines("ai b  cd", DT_WORDBREAK, 20, FakeAdvance);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ai b");
    EXPECT_EQ(lines[0].width, 5 + 1 + 2 + 5);
    EXPECT_EQ(lines[1].width, 10);
}

struct UnderlineCase {
    const char* name;
    std::string text;
    unsigned format;
    std::vector<std::pair<int, int>> underlines;  // x, width on the first line
};

class UnderlineTable : public testing::TestWithParam<UnderlineCase> {};

TEST_P(UnderlineTable, UnderlinesTheMarkedCharacter) {
    const UnderlineCase& c = GetParam();
    // The width plays no part here, as none of the cases sets DT_WORDBREAK.
    const auto lines = TextLayout::Lines(c.text, c.format, 1000, FakeAdvance);
    // Stops the test before lines[0] is read from an empty result.
    ASSERT_FALSE(lines.empty());
    std::vector<std::pair<int, int>> got;
    for (const Underline& u : lines[0].underlines) got.emplace_back(u.x, u.width);
    EXPECT_EQ(got, c.underlines);
}

// Positions are in pixels after the prefixes are removed: "start" is five letters of 5, so "u"
// begins at 25. In "&&&x" the first two make one literal ampersand 5 pixels wide and the third
// marks "x", which begins at 5.
INSTANTIATE_TEST_SUITE_P(Text, UnderlineTable,
                         testing::Values(UnderlineCase{"FirstLetter", "&Old", 0, {{0, 5}}},
                                         UnderlineCase{"InsideAWord", "start&up", 0, {{25, 5}}},
                                         UnderlineCase{"NarrowLetter", "ab&i", 0, {{10, 1}}},
                                         UnderlineCase{"AfterDoubleAmpersand", "&&&x", 0, {{5, 5}}},
                                         UnderlineCase{"DoubleAmpersandUnderlinesNothing", "a&&b", 0, {}},
                                         UnderlineCase{"NoPrefixUnderlinesNothing", "&Old", DT_NOPREFIX, {}}),
                         [](const testing::TestParamInfo<UnderlineCase>& info) {
                             return std::string(info.param.name);
                         });

// "ab" and the blank fill the 12 pixels, so "cd" wraps. The underline's x counts from the start of
// its own line: 5 for the "c" before it, not 17.
TEST(TextLayoutTest, UnderlineFollowsItsCharacterOntoTheNextLine) {
    const auto lines = TextLayout::Lines("ab c&d", DT_WORDBREAK, 12, FakeAdvance);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].underlines.empty());
    ASSERT_EQ(lines[1].underlines.size(), 1u);
    EXPECT_EQ(lines[1].underlines[0].x, 5);
}

// DT_NOPREFIX matters for the count, since otherwise the "&" byte would be taken as a prefix and
// vanish. A width of 30 holds six ordinary bytes, which forces many wraps.
TEST(TextLayoutTest, EveryByteValueIsLaidOutWithoutFault) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    size_t bytes = 0;
    for (const TextLine& line : TextLayout::Lines(all, DT_WORDBREAK | DT_NOPREFIX, 30, FakeAdvance))
        bytes += line.text.size();
    // Only the two line breaks ("\n", "\r") and blanks dropped at a wrap may go missing.
    EXPECT_GE(bytes, 252u);
    // 256 bytes less the line feed and the carriage return. They aren't adjacent in this text, so
    // each makes a break of its own.
    EXPECT_LE(bytes, 254u);
}

}  // namespace
}  // namespace platform
