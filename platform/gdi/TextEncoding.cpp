/*
 * Maps bytes through the ANSI code page and tests the resulting code point for control codes.
 */
#include "gdi/TextEncoding.h"

#include "kernel/AnsiCodePage.h"

namespace platform {

char32_t Cp1252ToUnicode(uint8_t byte) { return AnsiCodePage::ToUnicode(byte); }

bool IsControlByte(uint8_t byte) {
    const char32_t code = Cp1252ToUnicode(byte);
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace platform
