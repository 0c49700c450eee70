// PNG files: what WritePng writes reads back the same; failures leave nothing behind and
// change nothing the caller had.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gdi/Png.h"

namespace fs = std::filesystem;
using platform::Pixels;

namespace {

// Exercises the PNG writer and reader on real files, in a temporary directory made anew for each
// test and deleted with its contents afterwards. Tests put files there through WritePng, as raw
// bytes, or through libpng directly when a layout is needed that WritePng does not produce.
// Results are judged by reading back pixels or bytes, and in the write tests also by listing the
// directory, so that a temporary file left behind shows as an extra name. Pictures come from
// seeded random numbers, so a failure repeats.
class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place with the name it chose, so it needs a writable
        // string; dir_ is set after it has succeeded.
        std::string dir = (fs::temp_directory_path() / "png-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dir_ = dir;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no specified order; sorting lets the tests compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
    // when this statement ends, before a test opens it again.
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) const {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<uint8_t> ReadBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Writes a PNG of another layout than ours, through libpng directly.
    void WriteWithLibpng(const std::string& path, png_uint_32 format, int w, int h, const void* data,
                         const void* colormap = nullptr, int colors = 0) const {
        png_image image;
        // libpng's simplified API wants the structure zeroed, its opaque pointer included, and the
        // version set before use.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = w;
        image.height = h;
        image.format = format;
        image.colormap_entries = colors;
        // The first 0 keeps linear input at 16 bits instead of converting it to 8; the second, a
        // row stride of 0, means rows packed without gaps.
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, data, 0, colormap)) << image.message;
    }

    // Fills all 32 bits of each pixel, top byte included, so that a round trip shows what becomes
    // of that byte.
    static Pixels Sample(int w, int h, unsigned seed) {
        Pixels p;
        p.width = w;
        p.height = h;
        std::mt19937 rng(seed);
        for (int i = 0; i < w * h; ++i) p.data.push_back(rng());
        return p;
    }

    fs::path dir_;
};

TEST_F(PngFiles, RoundTripKeepsEveryColourAndDropsTheTopByte) {
    const Pixels written = Sample(37, 21, 7);
    ASSERT_TRUE(platform::WritePng(written, Path("a.png")));
    Pixels read;
    ASSERT_TRUE(platform::ReadPng(Path("a.png"), read));
    ASSERT_EQ(read.width, 37);
    ASSERT_EQ(read.height, 21);
    // The file holds three bytes a pixel, so the top byte cannot survive; the reader must give it
    // back as zero.
    platform::PixelData expected = written.data;
    for (uint32_t& v : expected) v &= 0x00FFFFFFu;
    EXPECT_EQ(read.data, expected);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.png"});  // no temporary left over
}

TEST_F(PngFiles, WritesEightBitRgb) {
    ASSERT_TRUE(platform::WritePng(Sample(3, 2, 1), Path("a.png")));
    const std::vector<uint8_t> bytes = ReadBytes(Path("a.png"));
    // Stops the test here if the file is too short, as the checks below index up to byte 25.
    ASSERT_GT(bytes.size(), 26u);
    // IHDR follows the 8-byte signature, 4-byte length and 4-byte type: width, height, depth, colour type.
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(bytes[24], 8);  // bit depth
    EXPECT_EQ(bytes[25], 2);  // colour type RGB
}

TEST_F(PngFiles, ReplacesAnExistingFileWhole) {
    // The old content is no PNG and far longer than a 4x4 picture, so a successful read shows that
    // new bytes begin the file.
    WriteBytes(Path("a.png"), std::vector<uint8_t>(100000, 0x55));
    ASSERT_TRUE(platform::WritePng(Sample(4, 4, 2), Path("a.png")));
    Pixels read;
    EXPECT_TRUE(platform::ReadPng(Path("a.png"), read));
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.png"});
}

TEST_F(PngFiles, FailedWritesLeaveNothingBehind) {
    // A missing folder, and a path that is a folder: the second fails only at the rename,
    // after the temporary file was written.
    fs::create_directory(Path("folder"));
    EXPECT_FALSE(platform::WritePng(Sample(4, 4, 3), Path("missing/a.png")));
    EXPECT_FALSE(platform::WritePng(Sample(4, 4, 3), Path("folder")));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    // The failed write to missing/a.png must not have created that folder either.
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
}

TEST_F(PngFiles, UnwritablePicturesAreRefusedAndTheOldFileKept) {
    const std::vector<uint8_t> old(64, 0x11);
    WriteBytes(Path("a.png"), old);
    // Two ways to be unwritable: a picture without pixels, and one whose 4x4 size asks for 16
    // pixels while its data holds 10.
    Pixels empty, malformed = Sample(4, 4, 4);
    malformed.data.resize(10);
    EXPECT_FALSE(platform::WritePng(empty, Path("a.png")));
    EXPECT_FALSE(platform::WritePng(malformed, Path("a.png")));
    EXPECT_EQ(ReadBytes(Path("a.png")), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.png"});
}

// Every failed read reports false and leaves the caller's pixels as they were.
TEST_F(PngFiles, CorruptFilesFailCleanly) {
    ASSERT_TRUE(platform::WritePng(Sample(40, 30, 5), Path("good.png")));
    std::vector<uint8_t> good = ReadBytes(Path("good.png"));
    // Half the file still has a whole header, so the reader learns the size, 40x30, before the
    // data runs out.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0xFF;  // inside the image data: its checksum no longer matches
    std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
    std::vector<uint8_t> garbage(500);
    std::mt19937 rng(9);
    for (uint8_t& b : garbage) b = static_cast<uint8_t>(rng());
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"truncated", truncated}, {"flipped", flipped}, {"signature only", signatureOnly},
        {"garbage", garbage},     {"empty", {}},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(Path("bad.png"), bytes);
        // Starts as a 2x2 picture, unlike the 40x30 one in the damaged files, so a reader that
        // stored a size or pixels before failing would be caught.
        Pixels p = Sample(2, 2, 6);
        const Pixels before = p;
        EXPECT_FALSE(platform::ReadPng(Path("bad.png"), p)) << name;
        EXPECT_EQ(p.width, before.width) << name;
        EXPECT_EQ(p.data, before.data) << name;
    }
    Pixels p;
    EXPECT_FALSE(platform::ReadPng(Path("absent.png"), p));
    EXPECT_FALSE(platform::ReadPng(dir_.string(), p));
}

// A header that claims a huge picture is refused before any memory is asked for.
TEST_F(PngFiles, HugeHeaderIsRefused) {
    // A valid one-pixel file is the base: with only its header changed, the claimed size is what
    // is wrong with it.
    Pixels small;
    small.width = small.height = 1;
    small.data = {0x123456};
    ASSERT_TRUE(platform::WritePng(small, Path("a.png")));
    std::vector<uint8_t> bytes = ReadBytes(Path("a.png"));
    // Width and height 900000 each, with the chunk's checksum recomputed over type and data.
    for (int i : {16, 20}) {
        // PNG numbers are big-endian: 00 0D BB A0 is 900000. The width starts at byte 16 and the
        // height at byte 20.
        bytes[i] = 0x00;
        bytes[i + 1] = 0x0D;
        bytes[i + 2] = 0xBB;
        bytes[i + 3] = 0xA0;
    }
    // CRC-32 over bytes 12 to 28, the four of the type and the thirteen of the data. With a stale
    // checksum the file would be refused as corrupt and the size check would go untested.
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= bytes[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in just for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    WriteBytes(Path("huge.png"), bytes);
    Pixels p;
    EXPECT_FALSE(platform::ReadPng(Path("huge.png"), p));
    EXPECT_TRUE(p.data.empty());
}

TEST_F(PngFiles, ReadsOtherLayoutsAsXrgb) {
    const uint8_t grey[] = {0x00, 0x80, 0xFF};
    WriteWithLibpng(Path("grey.png"), PNG_FORMAT_GRAY, 3, 1, grey);
    // The first pixel is a quarter opaque, yet 102030 is expected: alpha is dropped, not
    // multiplied in, which would turn 0x10 into 4.
    const uint8_t rgba[] = {0x10, 0x20, 0x30, 0x40, 0xAA, 0xBB, 0xCC, 0xFF};
    WriteWithLibpng(Path("rgba.png"), PNG_FORMAT_RGBA, 2, 1, rgba);
    const uint8_t palette[] = {0xFF, 0x00, 0x00, 0x00, 0x80, 0xFF};
    // Index 1 is the second palette entry, 0080FF, and index 0 the first, FF0000.
    const uint8_t indices[] = {1, 0, 1, 1};
    WriteWithLibpng(Path("palette.png"), PNG_FORMAT_RGB_COLORMAP, 2, 2, indices, palette, 2);
    // Linear 16-bit samples; black and full white come out the same whatever the gamma conversion
    // does between them.
    const uint16_t deep[] = {0, 65535};
    WriteWithLibpng(Path("deep.png"), PNG_FORMAT_LINEAR_Y, 2, 1, deep);

    const std::pair<const char*, std::vector<uint32_t>> expected[] = {
        {"grey.png", {0x000000, 0x808080, 0xFFFFFF}},
        {"rgba.png", {0x102030, 0xAABBCC}},
        {"palette.png", {0x0080FF, 0xFF0000, 0x0080FF, 0x0080FF}},
        {"deep.png", {0x000000, 0xFFFFFF}},
    };
    for (const auto& [name, pixels] : expected) {
        Pixels p;
        ASSERT_TRUE(platform::ReadPng(Path(name), p)) << name;
        EXPECT_EQ(p.data, pixels) << name;
    }
}

}  // namespace
