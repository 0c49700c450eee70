// Pens, brushes and fonts, in one handle table because SelectObject and DeleteObject take
// any of them. Stock objects live in the same table from boot on; they are never deleted
// and never counted. An object is plain data, cheap to make and delete (a sphere makes and
// deletes a brush a disc); a font's face name, the one part that is not, is kept beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // A font's request, for the text engine (with its face name, GdiObjects::Face): height
    // in pixels, weight, and how a bold weight is made.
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
    // A new object of kind, counted as the task's, for the caller to fill in, and its handle
    // in handle; nullptr (and handle 0) when the table is full. face is a font's.
    GdiObject* Create(GdiObject::Kind kind, HGDIOBJ& handle, std::string_view face = {});
    // The face name of a font; "" for anything else.
    const std::string& Face(HGDIOBJ font) const;
    // FALSE for a stock object, an object still selected into a device context, or a
    // handle that is not a live object.
    bool Delete(HGDIOBJ handle);

private:
    static constexpr int kStockCount = 14;
    HandleTable<GdiObject> table_{0x2400, 0x3C00};
    HGDIOBJ stock_[kStockCount] = {};
    std::unordered_map<HGDIOBJ, std::string> faces_;  // of the live fonts
};

}  // namespace platform
