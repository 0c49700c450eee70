// The text calls and the code page 1252 case mapping they share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/AnsiCase.h"
#include "support/CaseName.h"
#include "winapi.h"

namespace {

using platform::AnsiCase;

// Checks the case mapping of single bytes, then the text calls whose expected results use the same
// letter pairs. AllPairs is the reference: the table test turns it into two full 256-byte maps and
// compares AnsiCase with them, so a missing pair and a stray one both fail. Later tests send some
// of those pairs through AnsiUpper, AnsiLower and lstrcmpi, then cover copying, joining and
// measuring, with null pointers among the inputs. The tests share no changing state, so their
// order does not matter.
struct CasePair {
    uint8_t capital;
    uint8_t small;
};

// Every case pair of the code page.
std::vector<CasePair> AllPairs() {
    std::vector<CasePair> pairs;
    for (int c = 'A'; c <= 'Z'; ++c) pairs.push_back({uint8_t(c), uint8_t(c + 0x20)});
    // The accented letters also lie 0x20 apart, but 0xD7 and 0xD7 + 0x20 = 0xF7 are the
    // multiplication and division signs. The loop ends at 0xDE because 0xDF has no capital here;
    // its distance would lead to 0xFF, which belongs to 0x9F below.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pairs.push_back({uint8_t(c), uint8_t(c + 0x20)});
    pairs.push_back({0x8A, 0x9A});
    pairs.push_back({0x8C, 0x9C});
    pairs.push_back({0x8E, 0x9E});
    pairs.push_back({0x9F, 0xFF});
    return pairs;
}

TEST(AnsiCaseTable, MapsEveryPairBothWaysAndNothingElse) {
    uint8_t expectedUpper[256], expectedLower[256];
    // Both maps start as the identity, so a byte outside the pairs is expected to come back
    // unchanged.
    for (int c = 0; c < 256; ++c) expectedUpper[c] = expectedLower[c] = uint8_t(c);
    for (const CasePair& p : AllPairs()) {
        expectedUpper[p.small] = p.capital;
        expectedLower[p.capital] = p.small;
    }
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(AnsiCase::Upper(uint8_t(c)), expectedUpper[c]) << "upper of 0x" << std::hex << c;
        EXPECT_EQ(AnsiCase::Lower(uint8_t(c)), expectedLower[c]) << "lower of 0x" << std::hex << c;
    }
}

TEST(AnsiCaseTable, BoundariesWithoutACapitalOrSmallLetter) {
    struct Fixed {
        uint8_t c;
        const char* why;
    } fixed[] = {{'@', "before A"},     {'[', "after Z"},  {'`', "before a"},          {'{', "after z"},
                 {0xB5, "micro sign"},  {0xDF, "sharp s"}, {0xD7, "multiplication"},   {0xF7, "division"},
                 {0xBF, "before 0xC0"}, {0x80, "euro"},    {0x9B, "between the pairs"}};
    for (const Fixed& f : fixed) {
        EXPECT_EQ(AnsiCase::Upper(f.c), f.c) << f.why;
        EXPECT_EQ(AnsiCase::Lower(f.c), f.c) << f.why;
    }
}

TEST(AnsiUpperLower, ConvertTextsInPlace) {
    // A writable array is needed, as the calls change the text where it stands. The second call
    // works on the first one's result, so the leading R ends up small.
    char text[] = "Ruvadidav \xE9t\xE9 \xFF\x9A 123";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, "RUVADIDAV \xC9T\xC9 \x9F\x8A 123");
    EXPECT_EQ(AnsiLower(text), text);
    EXPECT_STREQ(text, "ruvadidav \xE9t\xE9 \xFF\x9A 123");
}

TEST(AnsiUpperLower, ConvertASingleCharacterInTheLowWord) {
    // A pointer value that fits in the low word is taken as a character, not as an address, and
    // the converted character comes back the same way.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t('q')))), uintptr_t('Q'));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t(0xC0)))), uintptr_t(0xE0));
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

struct CompareCase {
    const char* a;
    const char* b;
    int exact;   // the sign of lstrcmp
    int noCase;  // the sign of lstrcmpi
};

class TextCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(TextCompare, GivesTheSign) {
    const CompareCase& c = GetParam();
    // The results must be exactly -1, 0 or 1, not just of the right sign. For "B" and "a", 0x42 is
    // below 0x61 and gives -1, while ignoring case b follows a and gives 1.
    EXPECT_EQ(lstrcmp(c.a, c.b), c.exact);
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.noCase);
    EXPECT_EQ(lstrcmp(c.b, c.a), -c.exact) << "reversed";
    EXPECT_EQ(lstrcmpi(c.b, c.a), -c.noCase) << "reversed";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCompare,
                         ::testing::Values(CompareCase{"/s", "/s", 0, 0}, CompareCase{"/S", "/s", -1, 0},
                                           CompareCase{"-C", "-c", -1, 0}, CompareCase{"s", "s ", -1, -1},
                                           CompareCase{"", "", 0, 0}, CompareCase{"", "a", -1, -1},
                                           CompareCase{"a", "b", -1, -1}, CompareCase{"B", "a", -1, 1},
                                           CompareCase{"\xC9t\xE9", "\xE9T\xC9", -1, 0},
                                           CompareCase{"\x9F", "\xFF", -1, 0}, CompareCase{"\xB5", "\xB5", 0, 0},
                                           CompareCase{"z", "\xE0", -1, -1},  // bytes compare unsigned
                                           CompareCase{nullptr, "", 0, 0}),
                         [](const ::testing::TestParamInfo<CompareCase>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores; a null pointer gets a word of its own, as it has no
                             // text to spell.
                             auto side = [](const char* s) { return s ? testname::Spelled(s) : std::string("Null"); };
                             return side(info.param.a) + "_Vs_" + side(info.param.b);
                         });

TEST(TextCalls, CopyJoinAndMeasure) {
    // The filler leaves no early zero byte, so a copy that forgot its terminator would show in the
    // comparison.
    char buffer[32] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "Screen"), buffer);
    EXPECT_EQ(lstrcat(buffer, "Saver"), buffer);
    EXPECT_STREQ(buffer, "ScreenSaver");
    EXPECT_EQ(lstrlen(buffer), 11);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(lstrcpy(nullptr, "a"), nullptr);
}

TEST(TextCalls, LengthIsA16BitCountThatStopsAt32767) {
    // As a signed 16-bit number 40000 would turn into -25536, so the count stops at the largest
    // value instead. The two shorter lengths pin down the edge: 32767 is reached exactly, 32766 is
    // not capped.
    std::string longText(40000, 'a');
    EXPECT_EQ(lstrlen(longText.c_str()), 32767);
    longText.resize(32767);
    EXPECT_EQ(lstrlen(longText.c_str()), 32767);
    longText.resize(32766);
    EXPECT_EQ(lstrlen(longText.c_str()), 32766);
}

}  // namespace
