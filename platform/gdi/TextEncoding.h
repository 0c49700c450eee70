// The Windows ANSI character set (code page 1252) that all texts of the interface use.
#pragma once

#include <cstdint>

namespace platform {

// The Unicode code point of one byte of Windows ANSI text. The five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control code of the same number.
char32_t Cp1252ToUnicode(uint8_t byte);

// True for the bytes that stand for control codes: they take no room and draw nothing.
bool IsControlByte(uint8_t byte);

}  // namespace platform
