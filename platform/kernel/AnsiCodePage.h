// Conversion of the UTF-16 texts of compiled resources to the Windows ANSI character set
// (code page 1252) that the program's texts use.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AnsiCodePage {
public:
    // Characters that the code page lacks (surrogate pairs among them) become '?'.
    static std::string FromUtf16(std::u16string_view text);
    static char FromUnicode(char32_t c);
    // The character a byte stands for; the five bytes the page leaves unassigned stand for
    // the control code of the same number.
    static char32_t ToUnicode(unsigned char byte);
};

}  // namespace platform
