// A TrueColor visual's pixel layout, from its channel masks: packs our XRGB pixels into it
// and unpacks its pixels into XRGB, whatever the depth (24-bit, 30-bit, 16-bit displays).
#pragma once

#include <cstdint>

namespace platform {

class XPixelFormat {
public:
    XPixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

    // True when the visual's pixels are our XRGB pixels already.
    bool IsXrgb() const;
    unsigned long Pack(uint32_t xrgb) const;
    uint32_t Unpack(unsigned long pixel) const;

private:
    struct Channel {
        int shift = 0;  // of the lowest bit of the mask
        int bits = 0;   // bits in the mask
        unsigned long mask = 0;
    };
    static Channel Describe(unsigned long mask);
    static unsigned long PackChannel(const Channel& c, uint32_t value8);
    static uint32_t UnpackChannel(const Channel& c, unsigned long pixel);

    Channel red_, green_, blue_;
};

}  // namespace platform
