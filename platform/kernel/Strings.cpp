// The text calls: lstrlen, lstrcmp, lstrcmpi, lstrcpy, lstrcat, AnsiUpper, AnsiLower.
// A null text counts as an empty one, so that no argument makes them fault.
#include <cstdint>
#include <cstring>

#include "kernel/AnsiCase.h"
#include "winapi.h"

using platform::AnsiCase;

namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The classic calls accept a single character in place of a text: a "pointer" whose high
// word is zero holds the character in its low byte, and the result is the converted
// character in the same form.
bool IsCharacterArgument(LPSTR text) { return reinterpret_cast<uintptr_t>(text) < 0x10000; }

template <typename Map>
LPSTR MapCase(LPSTR text, Map map) {
    if (IsCharacterArgument(text)) {
        uint8_t c = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(text) & 0xFF);
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(map(c)));
    }
    for (char* p = text; *p; ++p) *p = static_cast<char>(map(static_cast<uint8_t>(*p)));
    return text;
}

}  // namespace

// The length is a 16-bit count: a text longer than 32767 bytes reports 32767.
int16_t lstrlen(LPCSTR text) {
    if (!text) return 0;
    size_t n = std::strlen(text);
    return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

int16_t lstrcmp(LPCSTR a, LPCSTR b) { return static_cast<int16_t>(Sign(std::strcmp(a ? a : "", b ? b : ""))); }

int16_t lstrcmpi(LPCSTR a, LPCSTR b) {
    return static_cast<int16_t>(Sign(AnsiCase::CompareNoCase(a ? a : "", b ? b : "")));
}

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    std::memmove(dest, src ? src : "", std::strlen(src ? src : "") + 1);
    return dest;
}

LPSTR lstrcat(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    lstrcpy(dest + std::strlen(dest), src);
    return dest;
}

LPSTR AnsiUpper(LPSTR text) { return MapCase(text, AnsiCase::Upper); }
LPSTR AnsiLower(LPSTR text) { return MapCase(text, AnsiCase::Lower); }
