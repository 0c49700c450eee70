/*
 * Prints text by blending glyph coverage onto a surface along a pen that moves on by each glyph's
 * advance. DrawText first has TextLayout break the text into lines, and each line then takes the
 * same path as the single line of TextOut: the background of its cell if opaque, then the ink. The
 * clip only narrows on the way down. The constructor has already cut it to the surface, and the
 * pixel writes rely on that, since they check no other bounds.
 */
#include "gdi/TextPainter.h"

#include <algorithm>

#include "gdi/Overstrike.h"
#include "gdi/TextLayout.h"
#include "winconst.h"

namespace platform {

namespace {

// Rectangles that do not meet give an inverted result, over which the row and column loops run
// zero times.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Each channel is a weighted mean rounded to nearest: 200 under 0 at alpha 100 gives (200 * 155 +
// 127) / 255 = 122. Full coverage returns over unchanged; otherwise the top byte comes out zero.
uint32_t Blend(uint32_t under, uint32_t over, uint8_t alpha) {
    if (alpha == 255) return over;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (under >> shift) & 0xFF;
        const uint32_t b = (over >> shift) & 0xFF;
        result |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return result;
}

}  // namespace

// The surface and the face are kept by reference and must outlive the painter.
TextPainter::TextPainter(Pixels& surface, const ScreenRect& clip, const FontFace& face, TextColors colors)
    : surface_(surface), clip_(Intersect(clip, {0, 0, surface.width, surface.height})), face_(face), colors_(colors) {}

void TextPainter::TextOut(int x, int y, std::string_view text) { DrawLine(x, y, text, clip_); }

int TextPainter::DrawText(std::string_view text, ScreenRect& rect, unsigned format) {
    const FontMetrics& metrics = face_.Metrics();
    // The incoming width of rect is the wrapping limit even with DT_CALCRECT, so a caller who
    // wants wrapped text measured sets right beforehand.
    const std::vector<TextLine> lines =
        TextLayout::Lines(text, format, rect.right - rect.left, [this](uint8_t byte) { return face_.Advance(byte); });
    const int height = static_cast<int>(lines.size()) * metrics.height;

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, line.width);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    int top = rect.top;
    // A height of 16 in a rect 40 high is centred 12 rows down. A text taller than the rect starts
    // above it and loses both ends to the clip.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect.top + (rect.bottom - rect.top - height) / 2;
        else if (format & DT_BOTTOM)
            top = rect.bottom - height;
    }
    const ScreenRect clip = (format & DT_NOCLIP) ? clip_ : Intersect(clip_, rect);
    for (const TextLine& line : lines) {
        int x = rect.left;
        if (format & DT_CENTER)
            x = rect.left + (rect.right - rect.left - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - line.width;
        DrawLine(x, top, line.text, clip);
        // The mnemonic underline sits one row below the baseline when the descent has room.
        const int underlineY = top + metrics.ascent + (metrics.descent >= 2 ? 1 : 0);
        // A missing face prints no ink, so its underlines are left out too, while its background
        // and line spacing stay.
        if (!face_.IsMissing())
            for (const Underline& underline : line.underlines)
                FillRow(x + underline.x, x + underline.x + underline.width, underlineY, colors_.text, clip);
        top += metrics.height;
    }
    return height;
}

void TextPainter::DrawLine(int x, int top, std::string_view text, const ScreenRect& clip) {
    if (clip.empty()) return;
    const FontMetrics& metrics = face_.Metrics();
    // The background goes down before any ink, because Blend mixes the text colour with whatever
    // the surface already holds.
    if (colors_.opaque) {
        int width = 0;
        for (char c : text) width += face_.Advance(static_cast<uint8_t>(c));
        for (int y = top; y < top + metrics.height; ++y) FillRow(x, x + width, y, colors_.background, clip);
    }
    if (face_.IsMissing()) return;
    if (face_.Embolden() == Emboldening::Overstrike) {
        DrawOverstruck(x, top, text, clip);
        return;
    }
    int pen = x;
    for (char c : text) {
        const Glyph& glyph = face_.GlyphOf(static_cast<uint8_t>(c));
        DrawGlyph(glyph, pen, top + metrics.ascent, clip);
        pen += glyph.advance;
    }
}

// The second prints depend on the neighbours, so the line's ink is made whole first.
void TextPainter::DrawOverstruck(int x, int top, std::string_view text, const ScreenRect& clip) {
    const int baseline = top + face_.Metrics().ascent;
    // The entries point at the glyphs that GlyphOf returned, so those must stay in place until the
    // ink is made.
    std::vector<PlacedGlyph> glyphs;
    int pen = x;
    for (char c : text) {
        const Glyph& glyph = face_.GlyphOf(static_cast<uint8_t>(c));
        glyphs.push_back({&glyph, pen + glyph.left, baseline - glyph.top});
        pen += glyph.advance;
    }
    const LineInk ink = OverstrikeLine(glyphs, x, pen);
    const ScreenRect box = Intersect(clip, ink.box);
    for (int y = box.top; y < box.bottom; ++y)
        for (int px = box.left; px < box.right; ++px)
            if (const uint8_t alpha = ink.At(px, y))
                surface_.at(px, y) = Blend(surface_.at(px, y), colors_.text, alpha);
}

void TextPainter::DrawGlyph(const Glyph& glyph, int penX, int baseline, const ScreenRect& clip) {
    const int left = penX + glyph.left;
    const int top = baseline - glyph.top;
    const ScreenRect box = Intersect(clip, {left, top, left + glyph.width, top + glyph.rows});
    if (box.empty()) return;
    for (int y = box.top; y < box.bottom; ++y) {
        // Coverage holds one byte per pixel, row by row from the glyph's own top left corner.
        // Indexing by y - top and x - left, not from the clipped box, keeps a partly hidden glyph
        // in register.
        const uint8_t* row = glyph.coverage.data() + static_cast<size_t>(y - top) * glyph.width;
        for (int x = box.left; x < box.right; ++x) {
            const uint8_t alpha = row[x - left];
            if (alpha) surface_.at(x, y) = Blend(surface_.at(x, y), colors_.text, alpha);
        }
    }
}

void TextPainter::FillRow(int left, int right, int y, uint32_t color, const ScreenRect& clip) {
    if (y < clip.top || y >= clip.bottom) return;
    for (int x = std::max(left, clip.left); x < std::min(right, clip.right); ++x) surface_.at(x, y) = color;
}

}  // namespace platform
