// One typeface loaded at one pixel size, with its metrics and a cache of rendered glyphs
// for the 256 bytes of Windows ANSI text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// FreeType's face record; only FontFace.cpp sees inside it.
struct FT_FaceRec_;

namespace platform {

// Vertical metrics in pixels, as the classic text metrics give them: the cell of a line is
// height = ascent + descent pixels tall, with the baseline ascent pixels below its top.
struct FontMetrics {
    int ascent = 10;
    int descent = 3;
    int height = 13;
    int averageCharWidth = 5;
    int maxCharWidth = 11;
};

// One glyph as coverage values (0 to 255, one byte a pixel), placed relative to the pen
// position on the baseline: its top-left pixel is at (pen + left, baseline - top).
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

// How a face is made bolder than its file draws it.
enum class Emboldening {
    None,
    Outline,     // FreeType thickens the outlines and widens the advances, for a file without bold
    Overstrike,  // the glyphs stay regular; the text painter prints each a second time one
                 // pixel aside (gdi/Overstrike.h), on the same advances, so text stays as wide
                 // as in the regular face and layouts made for it still fit
};

// How a request for a bold font is met: by the family's own bold face, or by its regular
// face overstruck, which keeps the regular advances (the dialog manager's bold: templates
// were laid out for the widths of the regular face we have).
enum class BoldBy : uint8_t { OwnFace, Overstrike };

enum class GlyphRendering {
    Mono,  // hinted black-and-white bitmaps: the crisp look of the classic screen fonts
    Grey,  // anti-aliased coverage, for large sizes
};

class FontFace {
public:
    // The face used when no font can be loaded at all: it has sane metrics, gives every
    // printable byte the average width and draws nothing.
    static std::shared_ptr<FontFace> Missing();

    // Loads face number index of the file at pixelSize pixels to the em, made bolder as
    // embolden says. Null when it cannot.
    static std::shared_ptr<FontFace> Load(const std::string& path, int index, int pixelSize, Emboldening embolden,
                                          GlyphRendering rendering = GlyphRendering::Mono);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontMetrics& Metrics() const { return metrics_; }
    const std::string& Family() const { return family_; }
    const std::string& Style() const { return style_; }
    int PixelSize() const { return pixelSize_; }
    bool IsMissing() const { return face_ == nullptr; }
    Emboldening Embolden() const { return embolden_; }

    // The glyph of one byte of Windows ANSI text; control bytes have no ink and no advance.
    const Glyph& GlyphOf(uint8_t byte) const;
    int Advance(uint8_t byte) const { return GlyphOf(byte).advance; }

private:
    struct Library;
    FontFace() = default;
    void ComputeMetrics();
    Glyph Render(uint8_t byte) const;

    std::shared_ptr<Library> library_;
    FT_FaceRec_* face_ = nullptr;
    int pixelSize_ = 11;
    Emboldening embolden_ = Emboldening::None;
    GlyphRendering rendering_ = GlyphRendering::Mono;
    std::string family_;
    std::string style_;
    FontMetrics metrics_;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

}  // namespace platform
