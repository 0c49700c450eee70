#include <gtest/gtest.h>

#include "drivers/sdl/TypedText.h"

namespace platform {
namespace {

// A character the code page lacks comes as a NUL, which the driver turns into a refused
// character; malformed bytes are no character at all.
TEST(TypedText, KeepsWhatTheCodePageHoldsAndMarksWhatItLacks) {
    using namespace std::string_literals;
    struct Case {
        const char* utf8;
        std::string ansi;
    } cases[] = {
        {"abc", "abc"},
        {"?", "?"},
        {"\xC3\xA9", "\xE9"},      // é
        {"\xC3\xBF", "\xFF"},      // ÿ, the last byte of the page
        {"\xC2\xA0", "\xA0"},      // no-break space, the first of the Latin-1 half
        {"\xE2\x82\xAC", "\x80"},  // €, one of the page's own characters
        {"\xE2\x80\x9C"
         "x"
         "\xE2\x80\x9D",
         "\x93x\x94"},  // curly quotes
        {"a\xE6\x97\xA5"
         "b",
         "a\0b"s},  // 日 has no byte
        {"\xD0\xBF\xD0\xB0"
         "1",
         "\0\0"
         "1"s},                       // Cyrillic: none of it is in the page
        {"\xF0\x9F\x98\x80", "\0"s},  // an emoji, four bytes
        {"\xC2\x81", ""},             // U+0081, a control code
        {"\t\x7F", ""},               // control codes are not typed text
        {"\xC3", ""},                 // cut short
        {"\xC3(", "("},               // a lead byte without its continuation
        {"\x80z", "z"},               // a stray continuation byte
        {"\xC0\xAF", ""},             // an overlong '/'
        {"\xED\xA0\x80", ""},         // a surrogate
        {"\xF4\x90\x80\x80", ""},     // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(AnsiFromUtf8(c.utf8), c.ansi);
    }
}

}  // namespace
}  // namespace platform
