// Reads the icons of a compiled resource file: an icon group lists the sizes of one icon,
// and each image is a device-independent bitmap (its colours, then a 1-bit mask) or a PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "kernel/Resources.h"

namespace platform {

class IconReader {
public:
    // The id of the group's image nearest to 32x32, the one with more colours among equals.
    static std::optional<uint16_t> ChooseImage(const unsigned char* group, size_t size);
    // Decodes a bitmap image of 1, 4, 8, 24 or 32 bits a pixel. PNG images, which only
    // newer icons hold, are not read: nullopt, as for a cut-short or malformed image.
    static std::optional<IconImage> Decode(const unsigned char* data, size_t size);
};

}  // namespace platform
