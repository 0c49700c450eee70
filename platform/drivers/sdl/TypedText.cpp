#include "drivers/sdl/TypedText.h"

#include <cstdint>

#include "kernel/AnsiCodePage.h"

namespace platform {

namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; false for a malformed one (i then
// moves past its first byte only, so the next sequence is read afresh).
bool NextCodePoint(std::string_view text, size_t& i, char32_t& c) {
    uint8_t lead = static_cast<uint8_t>(text[i]);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return false;
    }
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += extra + 1;
    c = value;
    return true;
}

}  // namespace

std::string AnsiFromUtf8(std::string_view utf8) {
    std::string ansi;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        if (!NextCodePoint(utf8, i, c)) continue;
        // Control codes are not typed text: the key map makes those of Back, Tab, Return and
        // Escape.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        char byte = AnsiCodePage::FromUnicode(c);
        // The code page marks a character it lacks with '?'; a real '?' stays.
        ansi.push_back(byte == '?' && c != U'?' ? '\0' : byte);
    }
    return ansi;
}

}  // namespace platform
