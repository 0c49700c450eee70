/*
 * Keeps pens, brushes and fonts in one handle table, with the stock objects added when the table
 * is built. Create and Delete keep the live count of each kind in step with the table, and a
 * font's name, held apart in faces_ under the same handle, comes and goes with its object. Create
 * sets only the kind and the name; its callers, such as the global functions at the end, fill in
 * the other fields.
 */
#include "gdi/GdiObjects.h"

#include "kernel/LiveObjects.h"

namespace platform {
namespace {

int& CounterOf(GdiObject::Kind kind) {
    // Takes the counts of kinds that are not tracked, so that callers can add and subtract without
    // a test.
    static int none = 0;
    switch (kind) {
        case GdiObject::Pen: return Live().pens;
        case GdiObject::Brush: return Live().brushes;
        case GdiObject::Font: return Live().fonts;
        default: return none;
    }
}

// Stock object index, and a font's face name in face.
GdiObject MakeStock(int index, const char*& face) {
    GdiObject o;
    o.stock = true;
    auto brush = [&o](COLORREF c, int16_t style = 0) {
        o.kind = GdiObject::Brush;
        o.color = c;
        o.style = style;
    };
    auto pen = [&o](COLORREF c, int16_t style) {
        o.kind = GdiObject::Pen;
        o.color = c;
        o.style = style;
        o.width = 1;
    };
    auto font = [&o, &face](const char* name, int16_t height, int16_t weight) {
        o.kind = GdiObject::Font;
        face = name;
        // For a stock font this is the height of the whole line, from which FaceOfFont searches
        // for an em that fits. CreateFontObject stores the em itself in the same field.
        o.height = height;
        o.weight = weight;
    };
    switch (index) {
        case WHITE_BRUSH: brush(RGB(255, 255, 255)); break;
        case LTGRAY_BRUSH: brush(RGB(192, 192, 192)); break;
        case GRAY_BRUSH: brush(RGB(128, 128, 128)); break;
        case DKGRAY_BRUSH: brush(RGB(64, 64, 64)); break;
        case BLACK_BRUSH: brush(RGB(0, 0, 0)); break;
        // Its colour is the same 0 as black, so only style 1 tells this brush from a solid one.
        case NULL_BRUSH: brush(0, 1); break;
        case WHITE_PEN: pen(RGB(255, 255, 255), PS_SOLID); break;
        case BLACK_PEN: pen(RGB(0, 0, 0), PS_SOLID); break;
        case NULL_PEN: pen(0, PS_NULL); break;
        case 10: font("Courier New", 16, 400); break;  // OEM_FIXED_FONT
        case 11: font("Courier New", 16, 400); break;  // ANSI_FIXED_FONT
        case ANSI_VAR_FONT: font("MS Sans Serif,Liberation Sans", 13, 400); break;
        case SYSTEM_FONT: font("MS Sans Serif,Liberation Sans", 16, 700); break;
        default: break;  // 9 is no stock object
    }
    return o;
}

}  // namespace

GdiObjects::GdiObjects() {
    table_.Clear();
    for (int i = 0; i < kStockCount; ++i) {
        const char* face = "";
        GdiObject o = MakeStock(i, face);
        // An index without an object keeps handle 0, so that stock_ can be read by index directly.
        // Add goes past Create, so stock objects are left out of the live counts.
        stock_[i] = o.kind == GdiObject::None ? 0 : table_.Add(o);
        if (o.kind == GdiObject::Font && stock_[i]) faces_[stock_[i]] = face;
    }
}

// An index out of range gives 0, just like one that has no object.
HGDIOBJ GdiObjects::Stock(int16_t index) const { return index >= 0 && index < kStockCount ? stock_[index] : 0; }

GdiObject* GdiObjects::Create(GdiObject::Kind kind, HGDIOBJ& handle, std::string_view face) {
    GdiObject* o = table_.Make(handle);
    // With no room in the table, this leaves before the counts or names are touched.
    if (!o) return nullptr;
    o->kind = kind;
    ++CounterOf(kind);
    if (kind == GdiObject::Font) faces_[handle] = std::string(face);
    return o;
}

bool GdiObjects::Delete(HGDIOBJ handle) {
    GdiObject* o = Find(handle);
    // Stock objects are never deleted, nor is one whose selected count is above zero; the caller
    // gets false and the object stays as it was.
    if (!o || o->stock || o->selected > 0) return false;
    // The kind is read through o, which points at the object, so the count and the name are dealt
    // with before Remove.
    --CounterOf(o->kind);
    if (o->kind == GdiObject::Font) faces_.erase(handle);
    table_.Remove(handle);
    return true;
}

const std::string& GdiObjects::Face(HGDIOBJ font) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    const auto it = faces_.find(font);
    return it == faces_.end() ? none : it->second;
}

}  // namespace platform

HGDIOBJ GetStockObject(int16_t index) { return platform::GdiObjects::Get().Stock(index); }

HPEN CreatePen(int16_t style, int16_t width, COLORREF color) {
    // Dashed and dotted pens draw solid: nothing of ours draws with them.
    if (style < PS_SOLID || style > PS_NULL) return 0;
    HGDIOBJ handle = 0;
    if (platform::GdiObject* o = platform::GdiObjects::Get().Create(platform::GdiObject::Pen, handle)) {
        o->style = style;
        // A width of 0 or less becomes one pixel.
        o->width = width < 1 ? 1 : width;
        // Keeps the three colour bytes and drops the top one: 0x02FF8040 is stored as 0x00FF8040.
        o->color = color & 0x00FFFFFF;
    }
    return handle;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    HGDIOBJ handle = 0;
    if (platform::GdiObject* o = platform::GdiObjects::Get().Create(platform::GdiObject::Brush, handle))
        o->color = color & 0x00FFFFFF;
    return handle;
}

// FALSE covers an unknown handle, a stock object and one still selected alike.
BOOL DeleteObject(HGDIOBJ object) { return platform::GdiObjects::Get().Delete(object) ? TRUE : FALSE; }
