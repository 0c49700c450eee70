/*
 * Reduces each channel mask to a shift and a bit count once, at construction, so that packing and
 * unpacking a pixel takes only shifts and masks. Both directions go channel by channel through an
 * 8-bit value, which is what our XRGB pixels hold.
 */
#include "drivers/x11/XPixelFormat.h"

namespace platform {

XPixelFormat::XPixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
    : red_(Describe(redMask)), green_(Describe(greenMask)), blue_(Describe(blueMask)) {}

// A mask of 0xF800 gives shift 11 and 5 bits. A zero mask leaves early with 0 bits, since the
// first loop would find no set bit to stop at; such a channel packs and unpacks as 0.
XPixelFormat::Channel XPixelFormat::Describe(unsigned long mask) {
    Channel c;
    c.mask = mask;
    if (mask == 0) return c;
    while (!((mask >> c.shift) & 1)) ++c.shift;
    while (c.shift + c.bits < 64 && ((mask >> (c.shift + c.bits)) & 1)) ++c.bits;
    return c;
}

bool XPixelFormat::IsXrgb() const { return red_.mask == 0xFF0000 && green_.mask == 0xFF00 && blue_.mask == 0xFF; }

unsigned long XPixelFormat::PackChannel(const Channel& c, uint32_t value8) {
    if (c.bits == 0) return 0;
    if (c.bits <= 8) return (static_cast<unsigned long>(value8 >> (8 - c.bits)) << c.shift) & c.mask;
    // Wider channels repeat the top bits below, so that white stays white.
    int rest = c.bits - 8;
    unsigned long v = static_cast<unsigned long>(value8) << rest;
    // With 10 bits, rest is 2 and 0xFF becomes 0x3FC | 3 = 0x3FF. The test keeps the shift count
    // from going negative.
    if (rest <= 8) v |= value8 >> (8 - rest);
    return (v << c.shift) & c.mask;
}

uint32_t XPixelFormat::UnpackChannel(const Channel& c, unsigned long pixel) {
    if (c.bits == 0) return 0;
    unsigned long v = (pixel & c.mask) >> c.shift;
    if (c.bits >= 8) return static_cast<uint32_t>(v >> (c.bits - 8));
    // Narrow channels repeat their bits downwards, so the largest value becomes 255.
    uint32_t out = 0;
    // With 5 bits, 16 is laid down twice, giving 528 in 10 bits; dropping the 2 surplus low bits
    // leaves 132.
    for (int filled = 0; filled < 8; filled += c.bits) out = (out << c.bits) | static_cast<uint32_t>(v);
    int total = ((8 + c.bits - 1) / c.bits) * c.bits;
    return out >> (total - 8);
}

unsigned long XPixelFormat::Pack(uint32_t xrgb) const {
    return PackChannel(red_, (xrgb >> 16) & 0xFF) | PackChannel(green_, (xrgb >> 8) & 0xFF) |
           PackChannel(blue_, xrgb & 0xFF);
}

uint32_t XPixelFormat::Unpack(unsigned long pixel) const {
    return (UnpackChannel(red_, pixel) << 16) | (UnpackChannel(green_, pixel) << 8) | UnpackChannel(blue_, pixel);
}

}  // namespace platform
