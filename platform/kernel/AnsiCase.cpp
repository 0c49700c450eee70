#include "kernel/AnsiCase.h"

#include <array>

namespace platform {

namespace {

// The case pairs of code page 1252: the ASCII letters; the Latin-1 letters 0xC0-0xDE and
// 0xE0-0xFE, the multiplication and division signs (0xD7, 0xF7) excepted; and the letters
// that the set places among 0x80-0x9F (S caron, OE, Z caron, Y diaeresis). The micro sign
// 0xB5 and the sharp s 0xDF have no capital in the set and stay as they are.
struct CaseTable {
    std::array<uint8_t, 256> upper{};
    std::array<uint8_t, 256> lower{};

    constexpr CaseTable() {
        for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<uint8_t>(c);
        for (int c = 'a'; c <= 'z'; ++c) Pair(c - 0x20, c);
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) Pair(c - 0x20, c);
        Pair(0x8A, 0x9A);
        Pair(0x8C, 0x9C);
        Pair(0x8E, 0x9E);
        Pair(0x9F, 0xFF);
    }
    constexpr void Pair(int capital, int small) {
        upper[small] = static_cast<uint8_t>(capital);
        lower[capital] = static_cast<uint8_t>(small);
    }
};

constexpr CaseTable kTable;

}  // namespace

uint8_t AnsiCase::Upper(uint8_t c) { return kTable.upper[c]; }
uint8_t AnsiCase::Lower(uint8_t c) { return kTable.lower[c]; }

int AnsiCase::CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int ca = Lower(static_cast<uint8_t>(a[i]));
        int cb = Lower(static_cast<uint8_t>(b[i]));
        if (ca != cb) return ca - cb;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace platform
