// LoadIcon and DrawIcon. The cursor calls, LoadCursor among them, live with the cursor.
#include <optional>

#include "gdi/DcTable.h"
#include "kernel/Module.h"
#include "user/IconTable.h"
#include "user/SystemIcons.h"
#include "winapi.h"

using namespace platform;

// Takes numbered icons only. Instance 0 asks for a system icon; any other value is looked up in
// the current module's resources, whichever instance it names.
HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name || !IS_INTRESOURCE(name)) return 0;  // the module's icons are numbered
    const WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    if (instance == 0) return SystemIcon(id);
    const uint32_t key = IconTable::ResourceKey(id);
    // Looked up before the resource is read, so a repeated load does not fetch the image again.
    if (HICON known = IconTable::Get().Cached(key)) return known;
    std::optional<IconImage> image = CurrentModule().resources.Icon(ResourceName{id, {}});
    if (!image || image->width <= 0 || image->height <= 0) return 0;
    return IconTable::Get().Add(key, std::move(*image));
}

BOOL DrawIcon(HDC handle, int16_t x, int16_t y, HICON icon) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    const IconImage* image = IconTable::Get().Find(icon);
    if (!dc || !image) return FALSE;
    DeviceContext::Target target;
    // Both handles are good but there is no surface to draw on, which counts as success.
    if (!dc->Resolve(target)) return TRUE;
    // An icon is drawn pixel for pixel whatever the mapping: only its corner is mapped.
    const raster::IntPoint at = dc->ToSurface(target, x, y);
    Pixels& surface = *target.surface;
    for (const ScreenRect& clip : *target.clip)
        for (int row = 0; row < image->height; ++row) {
            const int sy = at.y + row;
            // Tested against the surface as well as the clip, because a row or column outside it
            // would index beyond the pixel data.
            if (sy < clip.top || sy >= clip.bottom || sy < 0 || sy >= surface.height) continue;
            for (int col = 0; col < image->width; ++col) {
                const int sx = at.x + col;
                // Pixels are stored row by row: in an icon 32 wide, row 2, column 5 is element 69.
                // The transparency mask uses the same index.
                const size_t i = static_cast<size_t>(row) * image->width + col;
                if (sx < clip.left || sx >= clip.right || sx < 0 || sx >= surface.width || image->transparent[i])
                    continue;
                surface.data[static_cast<size_t>(sy) * surface.width + sx] = image->pixels[i];
            }
        }
    // Reports the icon's full rectangle, even where clipping or transparency left pixels
    // unchanged.
    dc->Touched(target, {at.x, at.y, at.x + image->width, at.y + image->height});
    return TRUE;
}
