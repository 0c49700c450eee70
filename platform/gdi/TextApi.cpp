// The text calls of the interface: TextOut, DrawText and GetTextExtent, in the font, the
// colours and the background mode of the device context, drawn by the text engine.
#include <algorithm>
#include <string>
#include <string_view>

#include "gdi/Colors.h"
#include "gdi/DcTable.h"
#include "gdi/FontObjects.h"
#include "gdi/RasterClip.h"
#include "gdi/TextMeasure.h"
#include "gdi/TextPainter.h"
#include "winapi.h"

namespace platform {
namespace {

// A count of -1 (any negative count) means the text ends at its zero byte.
std::string_view TextOf(LPCSTR text, int16_t count) {
    if (!text) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, std::find(text, text + count, '\0') - text);
}

TextColors ColorsOf(const DeviceContext& dc) {
    return TextColors{ToXrgb(dc.textColor), ToXrgb(dc.bkColor), dc.bkMode == OPAQUE};
}

}  // namespace
}  // namespace platform

using namespace platform;

BOOL TextOut(HDC handle, int16_t x, int16_t y, LPCSTR text, int16_t count) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return FALSE;
    const std::string_view s = TextOf(text, count);
    DeviceContext::Target target;
    if (!dc->Resolve(target)) return TRUE;  // nothing of the target shows: nothing to draw
    const FontFace& face = FaceOfFont(dc->font);
    const raster::IntPoint at = dc->ToSurface(target, x, y);
    for (const ScreenRect& clip : *target.clip)
        TextPainter(*target.surface, clip, face, ColorsOf(*dc)).TextOut(at.x, at.y, s);
    const TextSize size = TextExtent(face, s);
    // Glyphs may overhang their advance by a pixel or two; the touched area allows for it.
    dc->Touched(target, {at.x - 2, at.y, at.x + size.width + 4, at.y + size.height});
    return TRUE;
}

int16_t DrawText(HDC handle, LPCSTR text, int16_t count, RECT* rect, UINT format) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !rect) return 0;
    const std::string_view s = TextOf(text, count);
    const FontFace& face = FaceOfFont(dc->font);
    if (format & DT_CALCRECT) {
        // Measured in logical units: the layout does not depend on where the text would go.
        Pixels none;
        ScreenRect r{rect->left, rect->top, rect->right, rect->bottom};
        int height = TextPainter(none, {0, 0, 0, 0}, face, ColorsOf(*dc)).DrawText(s, r, format);
        rect->right = static_cast<int16_t>(std::clamp(r.right, -32768, 32767));
        rect->bottom = static_cast<int16_t>(std::clamp(r.bottom, -32768, 32767));
        return static_cast<int16_t>(std::min(height, 32767));
    }
    DeviceContext::Target target;
    Pixels none;
    ScreenRect box{rect->left, rect->top, rect->right, rect->bottom};
    const int height = TextPainter(none, {0, 0, 0, 0}, face, ColorsOf(*dc)).DrawText(s, box, format | DT_CALCRECT);
    if (!dc->Resolve(target)) return static_cast<int16_t>(std::min(height, 32767));
    const raster::IntPoint a = dc->ToSurface(target, rect->left, rect->top);
    const raster::IntPoint b = dc->ToSurface(target, rect->right, rect->bottom);
    const ScreenRect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    for (const ScreenRect& clip : *target.clip) {
        ScreenRect r = area;
        TextPainter(*target.surface, clip, face, ColorsOf(*dc)).DrawText(s, r, format);
    }
    dc->Touched(target, (format & DT_NOCLIP) ? target.bounds : area);
    return static_cast<int16_t>(std::min(height, 32767));
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int16_t count) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return 0;
    const TextSize size = TextExtent(FaceOfFont(dc->font), TextOf(text, count));
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(std::min(size.width, 0xFFFF)), static_cast<WORD>(size.height)));
}
