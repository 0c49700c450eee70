// Bold made from a regular face by printing each glyph twice, the second time one pixel
// aside, as the classic system made bold of a face that had none, but on the regular
// advances: the text is as wide as in the regular face, so layouts made for it still fit.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/FontFace.h"
#include "gdi/Pixels.h"

namespace platform {

// A glyph of a line with the top-left pixel of its coverage at (left, top).
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int left = 0;
    int top = 0;
};

// Coverage values (0 to 255) over box, one byte a pixel, row by row.
struct LineInk {
    ScreenRect box;
    std::vector<uint8_t> alpha;
    uint8_t At(int x, int y) const;
};

// The ink of a line drawn overstruck: each glyph printed a second time one pixel to the
// right, except the pixels that would touch another glyph (letters stay apart), close a gap
// of one pixel within the letter (counters stay open) or leave the columns
// [cellLeft, cellRight) of the line's cell (text stays within its extent).
LineInk OverstrikeLine(const std::vector<PlacedGlyph>& glyphs, int cellLeft, int cellRight);

}  // namespace platform
