// Screen pictures as PNG files, through libpng's simplified interface.
#include "gdi/Png.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace platform {
namespace {

// Pictures larger than this many pixels are refused, so that a corrupt or hostile header
// cannot make the reader ask for gigabytes.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

bool Usable(const Pixels& pixels) {
    return pixels.width > 0 && pixels.height > 0 &&
           static_cast<uint64_t>(pixels.width) * static_cast<uint64_t>(pixels.height) <= kMaxPixels &&
           pixels.data.size() >= static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
}

// Writes the PNG to an open file; false when libpng or the file fails.
bool WriteTo(FILE* file, const Pixels& pixels) {
    std::vector<uint8_t> rgb(static_cast<size_t>(pixels.width) * pixels.height * 3);
    for (size_t i = 0, n = static_cast<size_t>(pixels.width) * pixels.height; i < n; ++i) {
        const uint32_t p = pixels.data[i];
        rgb[3 * i] = static_cast<uint8_t>(p >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(p);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

}  // namespace

bool WritePng(const Pixels& pixels, const std::string& path) {
    if (!Usable(pixels) || path.empty()) return false;
    // The picture goes to a temporary file beside the target and is renamed over it only when
    // complete, so a failed write never leaves a half-written file at path.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; give it the mode an ordinary new file would have.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok;
    try {
        ok = WriteTo(file, pixels);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

bool ReadPng(const std::string& path, Pixels& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    Pixels read;
    read.width = static_cast<int>(image.width);
    read.height = static_cast<int>(image.height);
    const uint64_t count = uint64_t{image.width} * image.height;
    if (image.width == 0 || image.height == 0 || image.width > INT32_MAX || image.height > INT32_MAX ||
        count > kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    // BGRA bytes are, on a little-endian machine, 0xAARRGGBB words: XRGB once alpha is masked.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read as BGRA bytes");
    image.format = PNG_FORMAT_BGRA;
    try {
        read.data.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return false;
    }
    const bool ok = png_image_finish_read(&image, nullptr, read.data.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) return false;
    for (uint32_t& p : read.data) p &= 0x00FFFFFFu;
    // Only a whole picture replaces what the caller had.
    pixels = std::move(read);
    return true;
}

}  // namespace platform
