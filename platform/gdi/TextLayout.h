// Breaks a text into the lines that DrawText shows: line feeds, word wrapping at blanks,
// and the "&" prefix that marks a mnemonic letter. It measures with whatever advance
// function it is given, so it knows nothing of fonts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One underlined character of a line, in pixels from the line's left end.
struct Underline {
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::string text;  // the bytes to draw, prefixes removed
    int width = 0;     // the sum of their advances
    std::vector<Underline> underlines;
};

class TextLayout {
public:
    using AdvanceFunction = std::function<int(uint8_t)>;

    // The DT_ flags that matter here: DT_SINGLELINE (line feeds are ordinary characters),
    // DT_WORDBREAK (wrap at blanks within maxWidth pixels, breaking a word that is longer
    // than a line), DT_NOPREFIX (an "&" is drawn like any other character). Without
    // DT_NOPREFIX, "&x" draws x underlined and "&&" one "&". An empty text has no lines.
    static std::vector<TextLine> Lines(std::string_view text, unsigned format, int maxWidth,
                                       const AdvanceFunction& advance);
};

}  // namespace platform
