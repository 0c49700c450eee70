/*
 * Sums the advances of a text's bytes and derives the dialog base units from such a sum.
 */
#include "gdi/TextMeasure.h"

#include <algorithm>

namespace platform {

TextSize TextExtent(const FontFace& face, std::string_view text) {
    TextSize size{0, face.Metrics().height};
    for (char c : text) size.width += face.Advance(static_cast<uint8_t>(c));
    return size;
}

BaseUnits DialogBaseUnits(const FontFace& face) {
    const int width = TextExtent(face, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width;
    // Adding half of 52 rounds to nearest: a width of 390 gives 416 / 52 = 8.
    return {std::max((width + 26) / 52, 1), std::max(face.Metrics().height, 1)};
}

}  // namespace platform
