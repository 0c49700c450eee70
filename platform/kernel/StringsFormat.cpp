// wsprintf: the classic call's small printf. Conversions %c %d %i %u %x %X %s and %%, each
// with the flags "-" (left-justify), "0" (pad with zeros) and "#" (0x before hex), a width
// and a precision, and the size prefix "l". The output is cut at 1024 bytes, the zero
// included, as the classic call cuts it; the result is the count of bytes written before
// the zero.
//
// The numbers are 16-bit values: %d, %i, %u and %x read an int, since C++ promotes a 16-bit
// argument to one, and use its low 16 bits (signed for %d and %i). With "l" they read a
// 32-bit LONG or DWORD, which also travels as an int on this machine.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "winapi.h"

namespace {

constexpr size_t kMaxOutput = 1024;

struct Conversion {
    bool left = false, zero = false, alternate = false, isLong = false;
    int width = 0;
    int precision = -1;
};

std::string Digits(uint32_t value, unsigned base, bool capitals) {
    const char* digits = capitals ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[value % base]);
        value /= base;
    } while (value);
    return s;
}

// Places the sign or prefix, the zeros that the precision or the "0" flag ask for, and the
// blanks of the width around the digits.
std::string Pad(const Conversion& conversion, const std::string& prefix, std::string body, bool numeric) {
    if (numeric && conversion.precision >= 0 && static_cast<int>(body.size()) < conversion.precision)
        body.insert(0, conversion.precision - body.size(), '0');
    int fill = conversion.width - static_cast<int>(prefix.size() + body.size());
    if (fill <= 0) return prefix + body;
    if (conversion.left) return prefix + body + std::string(fill, ' ');
    if (conversion.zero && numeric && conversion.precision < 0) return prefix + std::string(fill, '0') + body;
    return std::string(fill, ' ') + prefix + body;
}

std::string Convert(char type, const Conversion& conversion, va_list& args) {
    switch (type) {
        case 'c': return Pad(conversion, "", std::string(1, static_cast<char>(va_arg(args, int))), false);
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string text = s ? s : "(null)";
            if (conversion.precision >= 0 && text.size() > static_cast<size_t>(conversion.precision))
                text.resize(conversion.precision);
            return Pad(conversion, "", text, false);
        }
        case 'd':
        case 'i': {
            int raw = va_arg(args, int);
            int32_t v = conversion.isLong ? static_cast<int32_t>(raw) : static_cast<int16_t>(raw);
            uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
            return Pad(conversion, v < 0 ? "-" : "", Digits(magnitude, 10, false), true);
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned raw = va_arg(args, unsigned);
            uint32_t v = conversion.isLong ? static_cast<uint32_t>(raw) : static_cast<uint16_t>(raw);
            if (type == 'u') return Pad(conversion, "", Digits(v, 10, false), true);
            std::string prefix = conversion.alternate && v ? (type == 'X' ? "0X" : "0x") : "";
            return Pad(conversion, prefix, Digits(v, 16, type == 'X'), true);
        }
        default:
            // An unknown conversion shows its letter, as the classic call does.
            return std::string(1, type);
    }
}

}  // namespace

int16_t wsprintf(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer) return 0;
    std::string out;
    va_list args;
    va_start(args, format);
    for (const char* p = format ? format : ""; *p && out.size() < kMaxOutput; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%' || p[1] == '\0') {
            if (p[1] == '%') ++p;
            out += '%';
            continue;
        }
        Conversion conversion;
        for (++p; *p == '-' || *p == '0' || *p == '#'; ++p) {
            conversion.left |= *p == '-';
            conversion.zero |= *p == '0';
            conversion.alternate |= *p == '#';
        }
        // Widths and precisions stop growing at the output's limit, so no digit string
        // can overflow them.
        for (; *p >= '0' && *p <= '9'; ++p)
            conversion.width = std::min<int>(conversion.width * 10 + (*p - '0'), kMaxOutput);
        if (*p == '.') {
            conversion.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                conversion.precision = std::min<int>(conversion.precision * 10 + (*p - '0'), kMaxOutput);
        }
        if (*p == 'h') ++p;  // "h" names the 16-bit size that is the default anyway.
        if (*p == 'l' || *p == 'L') {
            conversion.isLong = true;
            ++p;
        }
        if (!*p) break;
        out += Convert(*p, conversion, args);
    }
    va_end(args);
    if (out.size() > kMaxOutput - 1) out.resize(kMaxOutput - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int16_t>(out.size());
}
