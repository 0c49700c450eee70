// The stored form of a password: uppercased, then scrambled in place byte by byte, each
// byte mixed with the length, its position and its neighbour as long as the result stays
// a printable character that a profile file can hold.
#include "Password.h"

const BYTE MixConstant = 0x4B;

// 0x00-0x20, "=", "[", "]", 0x7F-0x90 and 0x93-0x9F are refused: control characters, the
// blank and the characters that would break a profile line.
static BOOL IsAcceptedByte(BYTE b) {
    if (b <= 0x20) return FALSE;
    if (b <= 0x7E) return b != 0x3D && b != 0x5B && b != 0x5D;
    if (b <= 0x90) return FALSE;
    if (b <= 0x92) return TRUE;
    return b >= 0xA0;
}

BOOL TryMixByte(BYTE& byte, WORD value) {
    BYTE mixed = static_cast<BYTE>(byte ^ (value & 0xFF));
    if (!IsAcceptedByte(mixed)) return FALSE;
    byte = mixed;
    return TRUE;
}

// Mixes one position: the first of a pass with the length and the constant, the others
// with the length, the position and the neighbour this pass wrote just before.
static void MixPosition(LPSTR text, int16_t length, int16_t j, int16_t first, int16_t neighbour) {
    BYTE c = static_cast<BYTE>(text[j]);
    TryMixByte(c, static_cast<WORD>(length));
    if (j == first) {
        TryMixByte(c, MixConstant);
    } else {
        TryMixByte(c, static_cast<WORD>(j));
        TryMixByte(c, static_cast<BYTE>(text[neighbour]));
    }
    text[j] = static_cast<char>(c);
}

void ScramblePassword(LPSTR text) {
    int16_t n = lstrlen(text);
    if (n <= 0) return;
    for (int16_t j = 0; j < n; ++j) MixPosition(text, n, j, 0, static_cast<int16_t>(j - 1));
    if (n == 1) return;
    for (int16_t j = static_cast<int16_t>(n - 1); j >= 0; --j)
        MixPosition(text, n, j, static_cast<int16_t>(n - 1), static_cast<int16_t>(j + 1));
}

void EncodePassword(LPSTR text) {
    AnsiUpper(text);
    ScramblePassword(text);
}

void ClearPasswordBuffer(LPSTR buffer, int16_t size) {
    volatile char* p = buffer;
    for (int16_t i = 0; i < size; ++i) p[i] = 0;
}
