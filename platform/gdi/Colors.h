// Colours: the interface's COLORREF (0x00BBGGRR) against the surfaces' XRGB (0x00RRGGBB).
#pragma once

#include <cstdint>

#include "winapi.h"

namespace platform {

constexpr uint32_t ToXrgb(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

constexpr COLORREF FromXrgb(uint32_t p) {
    return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF), static_cast<BYTE>(p & 0xFF));
}

}  // namespace platform
