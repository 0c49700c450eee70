// Pens, brushes and fonts, in one handle table because SelectObject and DeleteObject take
// any of them. Stock objects live in the same table from boot on; they are never deleted
// and never counted.
#pragma once

#include <cstdint>
#include <string>

#include "gdi/FontFace.h"
#include "kernel/Current.h"
#include "kernel/HandleTable.h"
#include "winapi.h"

namespace platform {

struct GdiObject {
    enum Kind : uint8_t { None, Pen, Brush, Font };
    Kind kind = None;
    bool stock = false;
    int16_t style = 0;  // PS_ of a pen; a brush with style 1 is hollow (NULL_BRUSH)
    int16_t width = 0;
    COLORREF color = 0;
    // How many device contexts have it selected; such an object cannot be deleted.
    int selected = 0;
    // A font's request, for the text engine: face, height in pixels, weight, and how a bold
    // weight is made.
    std::string face;
    int16_t height = 0;
    int16_t weight = 0;
    BoldBy boldBy = BoldBy::OwnFace;
};

class GdiObjects {
public:
    static GdiObjects& Get() { return Current<GdiObjects>::Get(); }
    GdiObjects();

    GdiObject* Find(HGDIOBJ handle) { return table_.Find(handle); }
    HGDIOBJ Stock(int16_t index) const;
    // Counts the object as the task's; 0 when the table is full.
    HGDIOBJ Create(GdiObject object);
    // FALSE for a stock object, an object still selected into a device context, or a
    // handle that is not a live object.
    bool Delete(HGDIOBJ handle);

private:
    static constexpr int kStockCount = 14;
    HandleTable<GdiObject> table_{0x2400, 0x3C00};
    HGDIOBJ stock_[kStockCount] = {};
};

}  // namespace platform
