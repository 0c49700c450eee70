// Letter case in the Windows ANSI character set (code page 1252), fixed once for every
// call that changes or ignores case: AnsiUpper, AnsiLower, lstrcmpi and the profile
// files' section and key names.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class AnsiCase {
public:
    static uint8_t Upper(uint8_t c);
    static uint8_t Lower(uint8_t c);
    // Compares two texts as if both were in small letters: negative, 0 or positive.
    static int CompareNoCase(std::string_view a, std::string_view b);
    static bool EqualNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }
};

}  // namespace platform
