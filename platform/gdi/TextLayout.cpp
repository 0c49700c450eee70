#include "gdi/TextLayout.h"

#include "winconst.h"

namespace platform {

namespace {

// A line before wrapping: its bytes with a flag each for "underlined".
struct Marked {
    std::string text;
    std::vector<bool> underlined;
};

Marked StripPrefixes(std::string_view text, bool prefixes) {
    Marked marked;
    for (size_t i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (prefixes && text[i] == '&') {
            // A lone "&" at the end has nothing to mark and is dropped.
            if (++i == text.size()) break;
            underline = text[i] != '&';
        }
        marked.text += text[i];
        marked.underlined.push_back(underline);
    }
    return marked;
}

// Lines as the line feeds give them; "\r\n", "\n" and "\r" each end one line.
std::vector<std::string_view> HardLines(std::string_view text, bool single) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    if (single) return {text};
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

TextLine MakeLine(const Marked& marked, size_t begin, size_t end, const TextLayout::AdvanceFunction& advance) {
    TextLine line;
    line.text = marked.text.substr(begin, end - begin);
    for (size_t i = begin; i < end; ++i) {
        const int width = advance(static_cast<uint8_t>(marked.text[i]));
        if (marked.underlined[i]) line.underlines.push_back({line.width, width});
        line.width += width;
    }
    return line;
}

// Wraps one hard line. Blanks never overflow a line by themselves: a line ends before the
// blanks that precede the first word that does not fit, and those blanks are dropped. A
// word wider than the line is cut after its last character that fits, but a line always
// takes at least one character, so that the wrapping ends.
void Wrap(const Marked& marked, int maxWidth, const TextLayout::AdvanceFunction& advance, std::vector<TextLine>& out) {
    const std::string& text = marked.text;
    const size_t n = text.size();
    size_t start = 0;
    do {
        int width = 0;
        size_t breakAt = std::string::npos;
        size_t i = start;
        for (; i < n; ++i) {
            if (text[i] == ' ') {
                if (i > start && text[i - 1] != ' ') breakAt = i;
            } else if (i > start && width + advance(static_cast<uint8_t>(text[i])) > maxWidth) {
                break;
            }
            width += advance(static_cast<uint8_t>(text[i]));
        }
        if (i == n) {
            out.push_back(MakeLine(marked, start, n, advance));
            return;
        }
        if (breakAt == std::string::npos) {
            out.push_back(MakeLine(marked, start, i, advance));
            start = i;
        } else {
            out.push_back(MakeLine(marked, start, breakAt, advance));
            start = breakAt;
            while (start < n && text[start] == ' ') ++start;
        }
    } while (start < n);
}

}  // namespace

std::vector<TextLine> TextLayout::Lines(std::string_view text, unsigned format, int maxWidth,
                                        const AdvanceFunction& advance) {
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wrap = (format & DT_WORDBREAK) != 0 && !single;
    std::vector<TextLine> lines;
    for (std::string_view hard : HardLines(text, single)) {
        const Marked marked = StripPrefixes(hard, (format & DT_NOPREFIX) == 0);
        if (wrap && !marked.text.empty())
            Wrap(marked, maxWidth, advance, lines);
        else
            lines.push_back(MakeLine(marked, 0, marked.text.size(), advance));
    }
    return lines;
}

}  // namespace platform
