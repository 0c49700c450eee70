// The stored form of a password.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "password/Password.h"

namespace {

std::string Encoded(std::string text) {
    text.push_back('\0');
    EncodePassword(text.data());
    text.pop_back();
    return text;
}

bool Accepted(unsigned char b) {
    return (b >= 0x21 && b <= 0x7E && b != '=' && b != '[' && b != ']') || b == 0x91 || b == 0x92 || b >= 0xA0;
}

// Expected forms worked out by hand from the mixing rules (with the program's constant).
TEST(Encoding, KnownForms) {
    const struct {
        std::string text, stored;
    } cases[] = {
        {"", ""},
        {"a", "\x40"},  // 'A' ^ 1; the mix with the constant would give 0x0B
        {"K", "\x4A"},
        {"\\", "\\"},      // both mixes give "]" and 0x17: refused, the byte stays
        {"\x16", "\x16"},  // outside the accepted set, yet kept as it was
        {"AB", "AC"},
        {"ab", "AC"},
        {"password", "PAYXSORC"},
        {"abcdefghijklmnopqrst", "ABCDEFGOUJKLMNUPQRSG"},
        {"\xe9t\xe9", "\xC9T\xCB"},  // the accented letters uppercase too
    };
    for (const auto& c : cases) EXPECT_EQ(Encoded(c.text), c.stored) << c.text;
}

TEST(Encoding, TryMixByteAcceptsOnlyTheSet) {
    for (int b = 0; b < 256; ++b) {
        BYTE byte = 0;
        BOOL took = TryMixByte(byte, static_cast<WORD>(b | 0x1200));  // only the low 8 bits count
        EXPECT_EQ(took != 0, Accepted(static_cast<unsigned char>(b))) << b;
        EXPECT_EQ(byte, took ? b : 0);
    }
}

TEST(Encoding, PropertiesOverRandomTexts) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 21);
        for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(1 + random() % 255));
        std::string stored = Encoded(text);
        ASSERT_EQ(stored.size(), text.size()) << round;
        EXPECT_EQ(stored.find('\0'), std::string::npos);
        EXPECT_EQ(Encoded(text), stored) << "the same text encodes the same way";
        std::string lower = text;
        AnsiLower(lower.data());
        EXPECT_EQ(Encoded(lower), stored) << "letter case does not count";
        // A byte that changed lies in the accepted set.
        std::string upper = text;
        AnsiUpper(upper.data());
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i] != upper[i]) {
                EXPECT_TRUE(Accepted(static_cast<unsigned char>(stored[i])));
            }
        }
    }
}

TEST(Encoding, ClearPasswordBufferZeroesEveryByte) {
    char buffer[21] = "secret";
    ClearPasswordBuffer(buffer, sizeof buffer);
    for (char c : buffer) EXPECT_EQ(c, 0);
}

}  // namespace
