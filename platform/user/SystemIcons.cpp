/*
 * Paints the five standard icons in code, so no icon resource is needed. SystemIcon looks in the
 * icon table first; on a miss DrawSystemIcon composes the picture on an IconCanvas and the table
 * keeps it under the icon's system key. Shapes are laid down in order, later ones over earlier
 * ones, and pixels that no shape touches stay transparent.
 */
#include "user/SystemIcons.h"

#include <cmath>

#include "gdi/FontResolver.h"
#include "user/IconTable.h"

namespace platform {
namespace {

constexpr int kSize = 32;
// Written as 0xRRGGBB, the reverse of a COLORREF, which has red in its low byte.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kYellow = 0xFFFF00, kBlue = 0x0000FF,
                   kNavy = 0x000080, kGrey = 0xC0C0C0;

// A 32 x 32 picture that starts out all transparent.
class IconCanvas {
public:
    IconCanvas() {
        image_.width = image_.height = kSize;
        image_.pixels.assign(kSize * kSize, 0);
        image_.transparent.assign(kSize * kSize, true);
    }
    void Set(int x, int y, uint32_t color) {
        // Clipping here lets the shapes run past the edge, such as a glyph larger than the
        // picture.
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
        image_.pixels[y * kSize + x] = color;
        image_.transparent[y * kSize + x] = false;
    }
    void Rect(int left, int top, int right, int bottom, uint32_t color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Set(x, y, color);
    }
    // A disc of the given radius round the picture's centre, with a black rim.
    void Disc(double radius, uint32_t fill) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Measured from pixel centres: the middle, 16.0, falls between pixels 15 and 16,
                // which keeps the disc symmetrical. With radius 15, the fill reaches to 13.5 and
                // the black rim from there to 15.
                double d = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
                if (d <= radius) Set(x, y, d > radius - 1.5 ? kBlack : fill);
            }
    }
    // A line of the given thickness, as the pixels whose centres lie near the segment.
    void ThickLine(double x0, double y0, double x1, double y1, double thickness, uint32_t color) {
        const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                double px = x + 0.5, py = y + 0.5;
                // t is how far along the segment the nearest point lies, from 0 to 1. For the line
                // (10, 10) to (22, 22), pixel (16, 10) gives t = 84 / 288, about 0.29, so the
                // nearest point is (13.5, 13.5), some 4.2 away and outside a thickness of 3.5. A
                // segment of no length is treated as a dot.
                double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
                // Holding t to the segment's ends gives the line round caps.
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                if (std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= thickness / 2) Set(x, y, color);
            }
    }
    // One character of a bold sans face, centred: the signs are letters, as on the classic icons.
    void Sign(char ch, int pixelSize, uint32_t color) {
        const FontFace& face = *FontResolver::Shared().Resolve("Liberation Sans", pixelSize, kFontWeightBold);
        // The cast keeps characters above 127 from becoming negative where char is signed.
        const Glyph& glyph = face.GlyphOf(static_cast<uint8_t>(ch));
        const int left = (kSize - glyph.width) / 2, top = (kSize - glyph.rows) / 2;
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x)
                if (glyph.coverage[y * glyph.width + x] >= 128) Set(left + x, top + y, color);
    }
    // Moves the picture out, so the canvas is not to be drawn on afterwards.
    IconImage Take() { return std::move(image_); }

private:
    IconImage image_;
};

}  // namespace

IconImage DrawSystemIcon(WORD idi) {
    IconCanvas c;
    switch (idi) {
        case 32513:  // IDI_HAND
            c.Disc(15, kRed);
            c.ThickLine(10, 10, 22, 22, 3.5, kWhite);
            c.ThickLine(22, 10, 10, 22, 3.5, kWhite);
            break;
        case 32515:  // IDI_EXCLAMATION
            c.Disc(15, kYellow);
            c.Sign('!', 24, kBlack);
            break;
        case 32516:  // IDI_ASTERISK
            c.Disc(15, kWhite);
            c.Sign('i', 24, kBlue);
            break;
        case 32514:  // IDI_QUESTION
            c.Disc(15, kWhite);
            c.Sign('?', 22, kBlue);
            break;
        case 32512:  // IDI_APPLICATION: a window with a caption bar
            // The black rectangle goes first; the caption and body cover all but its outermost
            // pixel, which remains as the border.
            c.Rect(2, 4, 30, 28, kBlack);
            c.Rect(3, 5, 29, 10, kNavy);
            c.Rect(3, 10, 29, 27, kWhite);
            c.Rect(4, 6, 8, 9, kGrey);
            break;
        default: return IconImage{};
    }
    return c.Take();
}

HICON SystemIcon(WORD idi) {
    // Turns away other numbers before the table is touched, so the empty image from
    // DrawSystemIcon's default case is never stored.
    if (idi < 32512 || idi > 32516) return 0;
    const uint32_t key = IconTable::SystemKey(idi);
    if (HICON known = IconTable::Get().Cached(key)) return known;
    return IconTable::Get().Add(key, DrawSystemIcon(idi));
}

}  // namespace platform
