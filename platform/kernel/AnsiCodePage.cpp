#include "kernel/AnsiCodePage.h"

#include <cstdint>

namespace platform {

namespace {

// The characters of 0x80-0x9F, where code page 1252 differs from Latin-1; 0 marks the
// five codes that the page leaves unassigned.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t AnsiCodePage::ToUnicode(unsigned char byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    char16_t c = kHighControls[byte - 0x80];
    return c ? c : byte;
}

char AnsiCodePage::FromUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

std::string AnsiCodePage::FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A surrogate pair is one character beyond the page: one '?'.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        out += FromUnicode(c);
    }
    return out;
}

}  // namespace platform
