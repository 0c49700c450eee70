/*
 * Checks that a 0xRRGGBB colour converts to a display's pixel value and back, with each channel's
 * place and width given by the masks handed to the constructor. The table runs Pack and Unpack as
 * inverses, and IsXrgb must single out the layout whose pixels equal the colour.
 */
#include <gtest/gtest.h>

#include "drivers/x11/XPixelFormat.h"

namespace platform {
namespace {

TEST(XPixelFormat, PacksAndUnpacksTheCommonLayouts) {
    struct Case {
        const char* name;
        unsigned long r, g, b;
        uint32_t xrgb;
        unsigned long pixel;
    } cases[] = {
        {"xrgb white", 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0xFFFFFF},
        {"xrgb colour", 0xFF0000, 0xFF00, 0xFF, 0x123456, 0x123456},
        {"xbgr", 0xFF, 0xFF00, 0xFF0000, 0x123456, 0x563412},
        {"565 white", 0xF800, 0x07E0, 0x001F, 0xFFFFFF, 0xFFFF},
        {"565 red", 0xF800, 0x07E0, 0x001F, 0xFF0000, 0xF800},
        {"565 black", 0xF800, 0x07E0, 0x001F, 0x000000, 0x0000},
        {"30-bit white", 0x3FF00000, 0xFFC00, 0x3FF, 0xFFFFFF, 0x3FFFFFFF},
        {"30-bit green", 0x3FF00000, 0xFFC00, 0x3FF, 0x00FF00, 0xFFC00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XPixelFormat format(c.r, c.g, c.b);
        // In the xbgr row red 0x12 lands in the low byte, hence 0x563412. In 30-bit white 0xFF
        // must widen to 0x3FF, where a bare shift would give 0x3FC.
        EXPECT_EQ(format.Pack(c.xrgb), c.pixel);
        EXPECT_EQ(format.Unpack(c.pixel), c.xrgb);
    }
}

TEST(XPixelFormat, OnlyXrgbIsCopiedAsItIs) {
    EXPECT_TRUE(XPixelFormat(0xFF0000, 0xFF00, 0xFF).IsXrgb());
    EXPECT_FALSE(XPixelFormat(0xFF, 0xFF00, 0xFF0000).IsXrgb());
    EXPECT_FALSE(XPixelFormat(0xF800, 0x07E0, 0x001F).IsXrgb());
}

TEST(XPixelFormat, NarrowChannelsReachFullBrightness) {
    // Every 5-bit value unpacks to 8 bits and packs back to itself.
    XPixelFormat format(0xF800, 0x07E0, 0x001F);
    for (unsigned long v = 0; v < 32; ++v) {
        uint32_t xrgb = format.Unpack(v << 11);
        EXPECT_EQ(format.Pack(xrgb), v << 11) << v;
    }
    // Full 5-bit blue must reach 0xFF; a plain shift left by three stops at 0xF8.
    EXPECT_EQ(format.Unpack(0x001F), 0x0000FFu);
}

}  // namespace
}  // namespace platform
