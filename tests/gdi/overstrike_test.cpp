// Bold by overstriking: each glyph printed again one pixel to the right, except where that
// would touch another glyph, close a gap inside the letter or leave the line's cell.
#include "gdi/Overstrike.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"

namespace platform {
namespace {

// A glyph from rows of '#' (ink) and '.' (none).
Glyph GlyphFrom(const std::vector<std::string>& rows) {
    Glyph glyph;
    glyph.rows = static_cast<int>(rows.size());
    glyph.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row) glyph.coverage.push_back(c == '#' ? 255 : 0);
    return glyph;
}

struct OverstrikeCase {
    const char* name;
    std::vector<std::vector<std::string>> glyphs;  // placed one after another at the given lefts
    std::vector<int> lefts;
    int cellLeft, cellRight;
    std::vector<std::string> expected;  // the line's ink over columns [0, width of a row), rows from 0
};

class OverstrikeTable : public testing::TestWithParam<OverstrikeCase> {};

TEST_P(OverstrikeTable, PrintsTheSecondTimeWhereItMay) {
    const OverstrikeCase& c = GetParam();
    std::vector<Glyph> glyphs;
    for (const auto& rows : c.glyphs) glyphs.push_back(GlyphFrom(rows));
    std::vector<PlacedGlyph> placed;
    for (size_t i = 0; i < glyphs.size(); ++i) placed.push_back({&glyphs[i], c.lefts[i], 0});
    const LineInk ink = OverstrikeLine(placed, c.cellLeft, c.cellRight);
    for (int y = 0; y < static_cast<int>(c.expected.size()); ++y) {
        std::string row;
        for (int x = 0; x < static_cast<int>(c.expected[y].size()); ++x) row += ink.At(x, y) ? '#' : '.';
        EXPECT_EQ(row, c.expected[y]) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Text, OverstrikeTable,
    testing::Values(
        // A stem one pixel wide becomes two.
        OverstrikeCase{"a stem doubles", {{"#", "#", "#"}}, {1}, 0, 4, {".##.", ".##.", ".##."}},
        // Two stems a pixel apart (an n): the gap stays open, the right stem doubles.
        OverstrikeCase{"a gap inside stays", {{"###", "#.#", "#.#"}}, {1}, 0, 5, {".####", ".#.##", ".#.##"}},
        // The right stem's second print would touch the next glyph's ink: left out, so a
        // column stays empty between them; the next glyph's own stem doubles.
        OverstrikeCase{"letters stay apart", {{"#", "#"}, {"#", "#"}}, {0, 2}, 0, 5, {"#.##.", "#.##."}},
        // Only the rows that would touch are left out.
        OverstrikeCase{
            "only touching rows", {{"#", "#", "#"}, {"#", ".", "."}}, {0, 2}, 0, 4, {"#.##", "#...", "##.."}},
        // A diagonal neighbour counts as touching.
        OverstrikeCase{"diagonals touch", {{"#"}, {".", "#"}}, {0, 2}, 0, 4, {"#...", "..##"}},
        // Nothing of the second print leaves the line's cell.
        OverstrikeCase{"within the cell", {{"#", "#"}}, {2}, 0, 3, {"..#.", "..#."}}),
    [](const testing::TestParamInfo<OverstrikeCase>& info) { return testname::Words(info.param.name); });

TEST(Overstrike, ALineWithoutInkHasNone) {
    Glyph space;
    space.advance = 3;
    const LineInk ink = OverstrikeLine({{&space, 0, 0}}, 0, 3);
    EXPECT_TRUE(ink.box.empty());
    EXPECT_EQ(ink.At(0, 0), 0);
}

}  // namespace
}  // namespace platform
