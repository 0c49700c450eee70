// The device contexts in use: the layer above hands them out with a target (GetDC,
// BeginPaint) and takes them back.
#pragma once

#include <memory>

#include "gdi/DeviceContext.h"
#include "gdi/FigureRun.h"
#include "kernel/Current.h"
#include "kernel/HandleTable.h"

namespace platform {

class DcTable {
public:
    static DcTable& Get() { return Current<DcTable>::Get(); }

    DeviceContext* Find(HDC dc) { return table_.Find(dc); }
    // A new context drawing into target, with the default objects selected; 0 when the
    // table is full.
    HDC Acquire(std::unique_ptr<DcTarget> target);
    bool Release(HDC dc);
    // The figures that a context holds back, at most one run at a time.
    FigureRun& Figures() { return figures_; }

private:
    HandleTable<DeviceContext> table_{0x2000, 0x0400};
    FigureRun figures_;
};

// Moves an object's "selected" count from what a context had to what it gets.
void Reselect(HGDIOBJ from, HGDIOBJ to);

}  // namespace platform
