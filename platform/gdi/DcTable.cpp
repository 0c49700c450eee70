/*
 * Hands out device contexts and keeps, on each GDI object, a count of the selections that hold it.
 * Acquire counts the stock objects in, SelectObject moves a count from the old object to the new,
 * and Release takes the last ones back.
 */
#include "gdi/DcTable.h"

#include "gdi/GdiObjects.h"
#include "kernel/LiveObjects.h"

namespace platform {

// Callers pass 0 for a side that has no object; a handle that Find does not know is skipped.
void Reselect(HGDIOBJ from, HGDIOBJ to) {
    if (GdiObject* o = GdiObjects::Get().Find(from)) --o->selected;
    if (GdiObject* o = GdiObjects::Get().Find(to)) ++o->selected;
}

HDC DcTable::Acquire(std::unique_ptr<DcTarget> target) {
    DeviceContext dc(std::move(target));
    dc.pen = GdiObjects::Get().Stock(BLACK_PEN);
    dc.brush = GdiObjects::Get().Stock(WHITE_BRUSH);
    dc.font = GdiObjects::Get().Stock(SYSTEM_FONT);
    Reselect(0, dc.pen);
    Reselect(0, dc.brush);
    Reselect(0, dc.font);
    HDC handle = table_.Add(std::move(dc));
    if (handle) ++Live().dcs;
    return handle;
}

bool DcTable::Release(HDC handle) {
    DeviceContext* dc = Find(handle);
    if (!dc) return false;
    // Figures held for this context are flushed first, while it still has its entry and its
    // selected objects.
    if (figures_.HeldBy(handle)) figures_.Flush();
    Reselect(dc->pen, 0);
    Reselect(dc->brush, 0);
    Reselect(dc->font, 0);
    table_.Remove(handle);
    --Live().dcs;
    return true;
}

}  // namespace platform

using platform::DcTable;

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    platform::DeviceContext* dc = DcTable::Get().Find(handle);
    platform::GdiObject* o = platform::GdiObjects::Get().Find(object);
    if (!dc || !o) return 0;
    HGDIOBJ* slot = nullptr;
    // The object's kind picks the slot; any other kind leaves before a count has changed.
    switch (o->kind) {
        case platform::GdiObject::Pen: slot = &dc->pen; break;
        case platform::GdiObject::Brush: slot = &dc->brush; break;
        case platform::GdiObject::Font: slot = &dc->font; break;
        default: return 0;
    }
    HGDIOBJ previous = *slot;
    // Selecting the object already in the slot takes its count down and up again, so it ends
    // unchanged.
    if (platform::GdiObject* p = platform::GdiObjects::Get().Find(previous)) --p->selected;
    ++o->selected;
    *slot = object;
    return previous;
}
