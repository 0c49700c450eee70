// Measurements of text that do not draw: the extent of a line and the dialog base units.
#pragma once

#include <string_view>

#include "gdi/FontFace.h"

namespace platform {

struct TextSize {
    int width = 0;
    int height = 0;
};

// The cell of one line of text as TextOut draws it: the sum of the advances, by the font's
// height. Every byte counts, "&" included.
TextSize TextExtent(const FontFace& face, std::string_view text);

// Dialog units of a dialog in this face: 4 units across are baseX pixels, 8 down baseY.
// The classic rule averages the width of the 52 letters, rounding to nearest.
struct BaseUnits {
    int baseX = 0;
    int baseY = 0;
};
BaseUnits DialogBaseUnits(const FontFace& face);

}  // namespace platform
