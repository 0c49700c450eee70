/*
 * Opens a face through FreeType, derives its pixel metrics and turns bytes into coverage bitmaps
 * on demand. Load sets every option before it calls ComputeMetrics, because that may ask for the
 * advance of a letter and so render and cache a glyph already. Each byte is rendered at its first
 * request and served from the cache afterwards. The cache is filled without a lock, so threads
 * that share a face must take turns.
 */
#include "gdi/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "gdi/TextEncoding.h"

namespace platform {

// The FreeType library lives as long as the last face that uses it, so that faces kept in
// static caches can still be released at exit.
struct FontFace::Library {
    FT_Library handle = nullptr;
    Library() {
        // A failed start leaves a null handle, which Load tests before it uses the library.
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

namespace {

// The small allowance keeps floating point noise from adding a pixel: 12.0000001 gives 12, while
// 12.1 gives 13.
int RoundUp(double value) { return static_cast<int>(std::ceil(value - 1e-6)); }

}  // namespace

std::shared_ptr<FontFace> FontFace::Missing() {
    static const std::shared_ptr<FontFace> missing(new FontFace());
    return missing;
}

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int index, int pixelSize, Emboldening embolden,
                                         GlyphRendering rendering) {
    // Finds the library only while some face still holds it; after the last one is gone, lock
    // returns null and a new library is started.
    static std::weak_ptr<Library> shared;
    std::shared_ptr<Library> library = shared.lock();
    if (!library) {
        library = std::make_shared<Library>();
        shared = library;
    }
    if (!library->handle || pixelSize <= 0 || pixelSize > 1000) return nullptr;

    FT_Face face = nullptr;
    if (FT_New_Face(library->handle, path.c_str(), index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used. Once face_ is set, the destructor
    // releases the face.
    std::shared_ptr<FontFace> result(new FontFace());
    result->library_ = library;
    result->face_ = face;
    result->pixelSize_ = pixelSize;
    result->embolden_ = embolden;
    result->rendering_ = rendering;
    result->family_ = face->family_name ? face->family_name : "";
    result->style_ = face->style_name ? face->style_name : "";
    result->ComputeMetrics();
    return result;
}

FontFace::~FontFace() {
    // The destructor's body runs before its members are destroyed, so library_ still keeps
    // FreeType open here.
    if (face_) FT_Done_Face(face_);
}

// The classic metrics of a TrueType face come from the Windows ascent and descent of its
// OS/2 table, each rounded up, so that no glyph of the code page reaches outside the cell.
void FontFace::ComputeMetrics() {
    // Turns the font's design units into pixels: at 11 pixels and 2048 units to the em, an ascent
    // of 1854 units is 9.96 pixels and becomes 10.
    const double scale = static_cast<double>(pixelSize_) / face_->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Without usable values there, the
    // face's general ascender and descender serve; the descender is normally negative, hence the
    // minus sign.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        metrics_.ascent = RoundUp(os2->usWinAscent * scale);
        metrics_.descent = RoundUp(os2->usWinDescent * scale);
    } else {
        metrics_.ascent = RoundUp(face_->ascender * scale);
        metrics_.descent = RoundUp(-face_->descender * scale);
    }
    metrics_.ascent = std::max(metrics_.ascent, 1);
    metrics_.descent = std::max(metrics_.descent, 0);
    metrics_.height = metrics_.ascent + metrics_.descent;

    int average = 0;
    if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
        average = static_cast<int>(std::lround(os2->xAvgCharWidth * scale));
    // Renders the letter through the cache. If it cannot be loaded, Render falls back on
    // averageCharWidth, which still has its default of 5 at this point.
    if (average <= 0) average = Advance('x');
    metrics_.averageCharWidth = std::max(average, 1);
    metrics_.maxCharWidth = std::max(RoundUp(face_->max_advance_width * scale), 1);
}

const Glyph& FontFace::GlyphOf(uint8_t byte) const {
    std::unique_ptr<Glyph>& slot = glyphs_[byte];
    // Each glyph has its own allocation, so a returned reference stays good for as long as the
    // face lives.
    if (!slot) slot = std::make_unique<Glyph>(Render(byte));
    return *slot;
}

Glyph FontFace::Render(uint8_t byte) const {
    Glyph glyph;
    if (IsControlByte(byte)) return glyph;
    if (!face_) {
        glyph.advance = metrics_.averageCharWidth;
        return glyph;
    }
    // A code point the face lacks gets glyph 0, the face's own "missing character" box.
    const FT_UInt index = FT_Get_Char_Index(face_, Cp1252ToUnicode(byte));
    const bool mono = rendering_ == GlyphRendering::Mono;
    // The hinting target has to match the mode used for rendering below, or the outlines would be
    // fitted to the wrong kind of pixel.
    const FT_Int32 flags = mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(face_, index, flags) != 0) {
        glyph.advance = metrics_.averageCharWidth;
        return glyph;
    }
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_ == Emboldening::Outline) FT_GlyphSlot_Embolden(slot);
    // Advances come in 64ths of a pixel and are rounded to nearest: 365 becomes 397 >> 6, which is
    // 6. Read after emboldening, to include the width that adds.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // A glyph that fails to render keeps its advance and has no ink, so the text after it stays in
    // place.
    if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < glyph.rows; ++y) {
        // Rows in FreeType's buffer may be padded, so they are stepped by pitch, while coverage is
        // packed to the glyph's width.
        const unsigned char* row = bitmap.buffer + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // Mono bitmaps hold eight pixels a byte, leftmost in the highest bit: x = 10 is byte
            // 1, mask 0x20. Pixel modes other than the two handled leave 0.
            uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                value = row[x];
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

}  // namespace platform
