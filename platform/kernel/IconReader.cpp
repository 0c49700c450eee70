/*
 * Picks one image out of an icon group and turns an uncompressed icon bitmap into top-down
 * 0xRRGGBB pixels with a transparency flag for each. ChooseImage yields only an id; the caller
 * fetches that image's bytes and hands them to Decode. Both give nullopt for input they can't use.
 * Decode reads header and palette through the checked reader, then the rows through raw pointers
 * once their total size is known to fit.
 */
#include "kernel/IconReader.h"

#include <cstdlib>
#include <cstring>

#include "kernel/ByteReader.h"

namespace platform {

std::optional<uint16_t> IconReader::ChooseImage(const unsigned char* group, size_t size) {
    ByteReader in(group, size);
    in.U16();  // reserved
    uint16_t kind = in.U16();
    uint16_t count = in.U16();
    if (!in.ok() || kind != 1) return std::nullopt;
    std::optional<uint16_t> best;
    int bestDistance = 0, bestBits = 0;
    for (uint16_t i = 0; i < count; ++i) {
        int width = in.U8(), height = in.U8();
        in.Skip(4);  // colour count, reserved, planes
        int bits = in.U16();
        in.U32();  // bytes in the image
        uint16_t id = in.U16();
        if (!in.ok()) return std::nullopt;
        // A size of 0 stands for 256.
        int distance = std::abs((width ? width : 256) - 32) + std::abs((height ? height : 256) - 32);
        // Nearest to 32x32 wins, and more bits per pixel settles a tie: 16x16 and 48x48 both lie
        // 32 away, so the deeper one is taken. On a full tie the earlier entry stays.
        if (!best || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = id;
            bestDistance = distance;
            bestBits = bits;
        }
    }
    return best;
}

std::optional<IconImage> IconReader::Decode(const unsigned char* data, size_t size) {
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1A\n", 8) == 0) return std::nullopt;
    ByteReader in(data, size);
    uint32_t headerSize = in.U32();
    int32_t width = static_cast<int32_t>(in.U32());
    int32_t doubleHeight = static_cast<int32_t>(in.U32());  // the colours and the mask
    in.U16();                                               // planes
    int bits = in.U16();
    uint32_t compression = in.U32();
    in.Skip(12);  // image size, resolution
    uint32_t colorsUsed = in.U32();
    if (!in.ok() || headerSize < 40 || headerSize > size || compression != 0 || width < 1 || width > 256 ||
        doubleHeight < 2 || doubleHeight > 512 || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32))
        return std::nullopt;
    // Starts after the header's stated size, not the 40 bytes read, so a longer header's extra
    // fields are passed over. The check of headerSize against size keeps this subtraction from
    // wrapping.
    ByteReader body(data + headerSize, size - headerSize);
    uint32_t palette[256] = {};
    if (bits <= 8) {
        uint32_t colors = colorsUsed ? colorsUsed : 1u << bits;
        if (colors > 256) return std::nullopt;
        for (uint32_t i = 0; i < colors; ++i) {
            uint32_t blue = body.U8(), green = body.U8(), red = body.U8();
            body.U8();
            palette[i] = (red << 16) | (green << 8) | blue;
        }
    }
    IconImage image;
    image.width = width;
    image.height = doubleHeight / 2;
    // Rows are padded to whole 32-bit units: 33 pixels at 4 bits take 132 bits, so 20 bytes, and
    // their mask row takes 8.
    size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    // The raw pointer reads below, the alpha pass included, have no other bounds check.
    if (!body.ok() || body.remaining() < (stride + maskStride) * image.height) return std::nullopt;
    const unsigned char* colors = body.here();
    const unsigned char* mask = colors + stride * image.height;
    size_t count = static_cast<size_t>(width) * image.height;
    image.pixels.assign(count, 0);
    image.transparent.assign(count, false);
    bool hasAlpha = false;
    // Rows run from the bottom up.
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = colors + stride * (image.height - 1 - y);
        const unsigned char* maskRow = mask + maskStride * (image.height - 1 - y);
        for (int x = 0; x < width; ++x) {
            size_t at = static_cast<size_t>(y) * width + x;
            uint32_t pixel;
            if (bits == 32 || bits == 24) {
                const unsigned char* p = row + x * (bits / 8);
                pixel = (p[2] << 16) | (p[1] << 8) | p[0];
                // One nonzero alpha byte is enough to set the mask aside; if all are zero, the
                // mask still decides.
                if (bits == 32 && p[3] != 0) hasAlpha = true;
            } else {
                int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                int shift = (perByte - 1 - x % perByte) * bits;
                pixel = palette[(row[x / perByte] >> shift) & ((1 << bits) - 1)];
            }
            image.pixels[at] = pixel;
            image.transparent[at] = (maskRow[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    // A 32-bit image with an alpha channel says with it, not its mask, what shows.
    if (hasAlpha) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < width; ++x)
                image.transparent[static_cast<size_t>(y) * width + x] =
                    colors[stride * (image.height - 1 - y) + x * 4 + 3] < 128;
    }
    return image;
}

}  // namespace platform
