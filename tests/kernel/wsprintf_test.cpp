// wsprintf: the conversions, their 16-bit arguments, and the 1024-byte limit.
#include <gtest/gtest.h>

#include <string>

#include "winapi.h"

namespace {

// Runs wsprintf on sample formats and compares both the text and the returned count. Format
// supplies the output buffer and bundles the two results, which the conversion table and the
// length test then check. Null buffers and formats are tried by direct calls.
struct Formatted {
    std::string text;
    int16_t result;
};

template <typename... Args>
Formatted Format(const char* format, Args... args) {
    // The filler makes a missing terminator visible in the text, and 2048 bytes leave room to
    // observe a result that runs past the limit.
    std::string buffer(2048, '\x7F');
    int16_t n = wsprintf(buffer.data(), format, args...);
    return {buffer.c_str(), n};
}

TEST(Wsprintf, ConvertsEachKind) {
    struct Case {
        Formatted got;
        const char* expected;
    } cases[] = {
        {Format("%u", 0), "0"},
        {Format("%u", 65535), "65535"},
        {Format("%u", uint16_t(999)), "999"},
        {Format("%u", 65536 + 7), "7"},  // only the low 16 bits count
        {Format("%d", -1), "-1"},
        {Format("%d", 32767), "32767"},
        {Format("%d", 32768), "-32768"},  // 16-bit signed
        {Format("%d", int16_t(-32768)), "-32768"},
        {Format("%i", 42), "42"},
        {Format("%x", 0xBEEF), "beef"},
        {Format("%X", 0xBEEF), "BEEF"},
        {Format("%#x", 255), "0xff"},
        {Format("%lx", 0x12345678), "12345678"},
        {Format("%ld", int32_t(-100000)), "-100000"},
        {Format("%ld", int32_t(-2147483647 - 1)), "-2147483648"},
        {Format("%lu", uint32_t(4000000000u)), "4000000000"},
        {Format("%c%c", 'o', 'k'), "ok"},
        {Format("%s and %s", "this", "that"), "this and that"},
        {Format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {Format("100%%"), "100%"},
        {Format("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042"},
        {Format("%.3s|%6.2s|", "abcdef", "xyz"), "abc|    xy|"},
        {Format("%.4u", 7), "0007"},
        {Format("%q"), "q"},  // an unknown conversion shows its letter
        {Format("end %"), "end %"},
        {Format("%hu", 65535), "65535"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.text, c.expected);
        // The count leaves out the terminator: "100%%" becomes "100%" and returns 4.
        EXPECT_EQ(c.got.result, static_cast<int16_t>(std::string(c.expected).size())) << c.expected;
    }
}

TEST(Wsprintf, CutsTheResultAt1024Bytes) {
    // The 1024 bytes include the terminator, so at most 1023 characters remain. Lengths 1500, 1023
    // and 1022 test above, at and just below that edge.
    std::string long1500(1500, 'a');
    Formatted f = Format("%s", long1500.c_str());
    EXPECT_EQ(f.result, 1023);
    EXPECT_EQ(f.text, std::string(1023, 'a'));
    f = Format("%s", std::string(1023, 'b').c_str());
    EXPECT_EQ(f.result, 1023);
    f = Format("%s", std::string(1022, 'b').c_str());
    EXPECT_EQ(f.result, 1022);
    // A huge width cannot run past the limit either.
    f = Format("%99999999999999d", 1);
    EXPECT_EQ(f.result, 1023);
}

TEST(Wsprintf, ToleratesNullArguments) {
    EXPECT_EQ(wsprintf(nullptr, "%d", 1), 0);
    char buffer[4] = "xyz";
    // A null format still writes the terminator, so the old "xyz" becomes an empty text.
    EXPECT_EQ(wsprintf(buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
