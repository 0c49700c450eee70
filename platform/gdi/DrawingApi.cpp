// The drawing calls: each finds its device context, maps its coordinates to the surface
// and hands each clip rectangle to the rasterizer. This is the painter's hot path (one
// brush, one selection and one ellipse per disc), so nothing here allocates once a run of
// held-back figures has grown.
#include <algorithm>
#include <vector>

#include "gdi/Colors.h"
#include "gdi/DcTable.h"
#include "gdi/FigureRun.h"
#include "gdi/GdiObjects.h"
#include "gdi/Raster.h"
#include "winapi.h"

namespace platform {
namespace {

struct Drawing {
    DeviceContext* dc = nullptr;
    DeviceContext::Target target;
    bool Begin(HDC handle) {
        dc = DcTable::Get().Find(handle);
        return dc && dc->Resolve(target);
    }
};

// A brush's colour: a brush object, or a system colour given as its index plus one (as
// class brushes are); false for a hollow or unknown brush.
bool BrushColor(HBRUSH brush, uint32_t& color) {
    if (brush >= 1 && brush <= 21) {
        color = ToXrgb(GetSysColor(static_cast<int16_t>(brush - 1)));
        return true;
    }
    GdiObject* o = GdiObjects::Get().Find(brush);
    if (!o || o->kind != GdiObject::Brush || o->style != 0) return false;
    color = ToXrgb(o->color);
    return true;
}

bool PenColor(HPEN pen, uint32_t& color) {
    GdiObject* o = GdiObjects::Get().Find(pen);
    if (!o || o->kind != GdiObject::Pen || o->style == PS_NULL) return false;
    color = ToXrgb(o->color);
    return true;
}

// Both corners mapped to the surface, ordered, as a half-open box.
ScreenRect MapBox(const Drawing& d, int left, int top, int right, int bottom) {
    raster::IntPoint a = d.dc->ToSurface(d.target, left, top);
    raster::IntPoint b = d.dc->ToSurface(d.target, right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A figure drawn without a pen loses its right column and bottom row, as the classic GDI
// draws it: a filled figure is the same size whether or not it has an outline around it.
ScreenRect WithoutPen(const ScreenRect& box) { return {box.left, box.top, box.right - 1, box.bottom - 1}; }

void Fill(Drawing& d, const ScreenRect& box, uint32_t color) {
    for (const ScreenRect& clip : *d.target.clip) raster::FillRect(*d.target.surface, box, color, clip);
    // Inside one clip rectangle the changed area is all of one colour (the saver's clear).
    if (d.target.clip->size() == 1)
        d.dc->Filled(d.target, box, color);
    else
        d.dc->Touched(d.target, box);
}

void Frame(Drawing& d, const ScreenRect& box, uint32_t color) {
    if (box.empty()) return;
    Fill(d, {box.left, box.top, box.right, box.top + 1}, color);
    Fill(d, {box.left, box.bottom - 1, box.right, box.bottom}, color);
    Fill(d, {box.left, box.top, box.left + 1, box.bottom}, color);
    Fill(d, {box.right - 1, box.top, box.right, box.bottom}, color);
}

// A rectangle or ellipse filled with a solid brush and drawn without a pen joins the
// figures held back (FigureRun.h); false when it is not such a figure or holding back is
// off, for the caller to draw it at once.
bool HeldBack(HDC handle, raster::Figure::Kind kind, int left, int top, int right, int bottom, BOOL& result) {
    DcTable& table = DcTable::Get();
    FigureRun& run = table.Figures();
    Drawing d;
    d.dc = table.Find(handle);
    uint32_t fill = 0, outline = 0;
    if (!d.dc || !run.Deferring() || PenColor(d.dc->pen, outline) || !BrushColor(d.dc->brush, fill)) return false;
    result = d.dc->ResolveKeepingFigures(d.target) ? TRUE : FALSE;
    if (!result) return true;
    ScreenRect box = WithoutPen(MapBox(d, left, top, right, bottom));
    if (box.empty()) return true;
    if (run.Add(handle, d.target, {kind, box, fill})) d.dc->Touched(d.target, box);
    return true;
}

bool Contains(const std::vector<ScreenRect>& clip, int x, int y) {
    for (const ScreenRect& r : clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

DWORD PackPoint(const POINT& p) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }

}  // namespace
}  // namespace platform

using namespace platform;

int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Drawing d;
    uint32_t color = 0;
    if (!rect || !d.Begin(dc) || !BrushColor(brush, color)) return 0;
    if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    Fill(d, MapBox(d, rect->left, rect->top, rect->right, rect->bottom), color);
    return 1;
}

int16_t FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Drawing d;
    uint32_t color = 0;
    if (!rect || !d.Begin(dc) || !BrushColor(brush, color)) return 0;
    Frame(d, MapBox(d, rect->left, rect->top, rect->right, rect->bottom), color);
    return 1;
}

void InvertRect(HDC dc, const RECT* rect) {
    Drawing d;
    if (!rect || !d.Begin(dc)) return;
    ScreenRect box = MapBox(d, rect->left, rect->top, rect->right, rect->bottom);
    for (const ScreenRect& clip : *d.target.clip) raster::InvertRect(*d.target.surface, box, clip);
    d.dc->Touched(d.target, box);
}

BOOL Rectangle(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    BOOL held = FALSE;
    if (HeldBack(dc, raster::Figure::Rect, left, top, right, bottom, held)) return held;
    Drawing d;
    if (!d.Begin(dc)) return FALSE;
    ScreenRect box = MapBox(d, left, top, right, bottom);
    uint32_t fill = 0, outline = 0;
    bool hasOutline = PenColor(d.dc->pen, outline);
    if (!hasOutline) box = WithoutPen(box);
    if (BrushColor(d.dc->brush, fill)) {
        ScreenRect inside = hasOutline ? ScreenRect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1} : box;
        if (!inside.empty()) Fill(d, inside, fill);
    }
    if (hasOutline) Frame(d, box, outline);
    return TRUE;
}

BOOL Ellipse(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    BOOL held = FALSE;
    if (HeldBack(dc, raster::Figure::Ellipse, left, top, right, bottom, held)) return held;
    Drawing d;
    if (!d.Begin(dc)) return FALSE;
    ScreenRect box = MapBox(d, left, top, right, bottom);
    uint32_t fill = 0, outline = 0;
    bool hasFill = BrushColor(d.dc->brush, fill);
    bool hasOutline = PenColor(d.dc->pen, outline);
    if (!hasFill && !hasOutline) return TRUE;
    if (!hasOutline) box = WithoutPen(box);
    for (const ScreenRect& clip : *d.target.clip)
        raster::Ellipse(*d.target.surface, box, hasFill, fill, hasOutline, outline, clip);
    d.dc->Touched(d.target, box);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int16_t count) {
    Drawing d;
    if (!points || count < 2 || !d.Begin(dc)) return FALSE;
    // Kept between calls: polygons are few and small, and this spares an allocation each.
    static std::vector<raster::IntPoint> mapped;
    mapped.clear();
    ScreenRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int i = 0; i < count; ++i) {
        raster::IntPoint p = d.dc->ToSurface(d.target, points[i].x, points[i].y);
        mapped.push_back(p);
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x + 1),
                  std::max(bounds.bottom, p.y + 1)};
    }
    uint32_t fill = 0, outline = 0;
    bool hasFill = BrushColor(d.dc->brush, fill);
    bool hasOutline = PenColor(d.dc->pen, outline);
    raster::FillRule rule = d.dc->polyFillMode == WINDING ? raster::FillRule::Winding : raster::FillRule::Alternate;
    for (const ScreenRect& clip : *d.target.clip)
        raster::Polygon(*d.target.surface, mapped.data(), count, rule, hasFill, fill, hasOutline, outline, clip);
    d.dc->Touched(d.target, bounds);
    return TRUE;
}

DWORD MoveTo(HDC handle, int16_t x, int16_t y) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return 0;
    DWORD previous = PackPoint(dc->position);
    dc->position = {x, y};
    return previous;
}

BOOL LineTo(HDC dc, int16_t x, int16_t y) {
    Drawing d;
    DeviceContext* context = DcTable::Get().Find(dc);
    if (!context) return FALSE;
    POINT from = context->position;
    context->position = {x, y};
    uint32_t color = 0;
    if (!d.Begin(dc) || !PenColor(context->pen, color)) return TRUE;
    raster::IntPoint a = context->ToSurface(d.target, from.x, from.y);
    raster::IntPoint b = context->ToSurface(d.target, x, y);
    for (const ScreenRect& clip : *d.target.clip) raster::Line(*d.target.surface, a, b, color, clip);
    context->Touched(d.target,
                     {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1});
    return TRUE;
}

COLORREF SetPixel(HDC dc, int16_t x, int16_t y, COLORREF color) {
    Drawing d;
    if (!d.Begin(dc)) return 0xFFFFFFFF;
    raster::IntPoint p = d.dc->ToSurface(d.target, x, y);
    if (!Contains(*d.target.clip, p.x, p.y)) return 0xFFFFFFFF;
    d.target.surface->at(p.x, p.y) = ToXrgb(color);
    d.dc->Touched(d.target, {p.x, p.y, p.x + 1, p.y + 1});
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int16_t x, int16_t y) {
    Drawing d;
    if (!d.Begin(dc)) return 0xFFFFFFFF;
    raster::IntPoint p = d.dc->ToSurface(d.target, x, y);
    if (!Contains(*d.target.clip, p.x, p.y)) return 0xFFFFFFFF;
    return FromXrgb(d.target.surface->at(p.x, p.y));
}

int16_t SetPolyFillMode(HDC handle, int16_t mode) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
    int16_t previous = dc->polyFillMode;
    dc->polyFillMode = mode;
    return previous;
}

int16_t SetMapMode(HDC handle, int16_t mode) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    // Only the two modes that programs of ours use: device pixels, and free scaling.
    if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
    int16_t previous = dc->mapMode;
    dc->mapMode = mode;
    if (mode == MM_TEXT) dc->windowExt = dc->viewportExt = {1, 1};
    return previous;
}

namespace {

DWORD SetPoint(HDC handle, POINT DeviceContext::*member, int16_t x, int16_t y, bool extent) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return 0;
    POINT& point = dc->*member;
    DWORD previous = PackPoint(point);
    if (extent) {
        // A zero extent would divide by zero; outside MM_ANISOTROPIC extents are ignored.
        if (x == 0 || y == 0) return 0;
        if (dc->mapMode != MM_ANISOTROPIC) return previous;
    }
    point = {x, y};
    return previous;
}

}  // namespace

DWORD SetWindowOrg(HDC dc, int16_t x, int16_t y) { return SetPoint(dc, &DeviceContext::windowOrg, x, y, false); }
DWORD SetWindowExt(HDC dc, int16_t x, int16_t y) { return SetPoint(dc, &DeviceContext::windowExt, x, y, true); }
DWORD SetViewportOrg(HDC dc, int16_t x, int16_t y) { return SetPoint(dc, &DeviceContext::viewportOrg, x, y, false); }
DWORD SetViewportExt(HDC dc, int16_t x, int16_t y) { return SetPoint(dc, &DeviceContext::viewportExt, x, y, true); }

COLORREF SetTextColor(HDC handle, COLORREF color) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return 0;
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc) return 0;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0x00FFFFFF;
    return previous;
}

int16_t SetBkMode(HDC handle, int16_t mode) {
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int16_t previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}
