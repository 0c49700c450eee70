// Draws text of one face onto a surface: the engine under TextOut and DrawText. Coordinates
// are surface pixels; the device context has already translated and mapped them.
#pragma once

#include <cstdint>
#include <string_view>

#include "gdi/FontFace.h"
#include "gdi/Pixels.h"

namespace platform {

struct TextColors {
    uint32_t text = 0x000000;        // XRGB
    uint32_t background = 0xFFFFFF;  // XRGB, used when opaque
    bool opaque = false;             // fill each line's cell with the background first
};

class TextPainter {
public:
    // Nothing is drawn outside clip, the surface's own bounds always apply.
    TextPainter(Pixels& surface, const ScreenRect& clip, const FontFace& face, TextColors colors);

    // One line with the top of its cell at y; control bytes take no room, "&" is a character.
    void TextOut(int x, int y, std::string_view text);

    // Lays out text in rect by the DT_ flags of DrawText and draws it, clipped to rect as well
    // unless DT_NOCLIP. DT_VCENTER and DT_BOTTOM place a DT_SINGLELINE text in the rect's
    // height. With DT_CALCRECT nothing is drawn: rect's right becomes its left plus the widest
    // line and its bottom its top plus the height. Returns the height of the text in pixels.
    int DrawText(std::string_view text, ScreenRect& rect, unsigned format);

private:
    void DrawLine(int x, int top, std::string_view text, const ScreenRect& clip);
    void DrawOverstruck(int x, int top, std::string_view text, const ScreenRect& clip);
    void DrawGlyph(const Glyph& glyph, int penX, int baseline, const ScreenRect& clip);
    void FillRow(int left, int right, int y, uint32_t color, const ScreenRect& clip);

    Pixels& surface_;
    ScreenRect clip_;
    const FontFace& face_;
    TextColors colors_;
};

}  // namespace platform
