/*
 * Paints a window's frame from the outside in: the border ring, the coloured band and its inner
 * line, then the caption with menu box and title. Paint works in window coordinates, with 0,0 at
 * the outer corner, and takes its thicknesses from NonClientInsets. SystemBoxOnScreen derives the
 * menu box from the same insets, so a change to the caption's layout must be made in both.
 */
#include "user/FramePainter.h"

#include "gdi/FontObjects.h"
#include "gdi/FontResolver.h"
#include "user/NonClient.h"
#include "user/WindowDcTarget.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

// FillRect takes a system colour as its index plus one, since index 0 is a real colour and a brush
// of 0 would mean none.
HBRUSH SysBrush(int16_t index) { return static_cast<HBRUSH>(index + 1); }

void Fill(HDC dc, int left, int top, int right, int bottom, int16_t color) {
    RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
           static_cast<int16_t>(bottom)};
    FillRect(dc, &r, SysBrush(color));
}

// One pixel thick and wholly inside the rectangle: right and bottom are exclusive, hence the - 1
// on those two sides.
void Ring(HDC dc, int left, int top, int right, int bottom, int16_t color) {
    Fill(dc, left, top, right, top + 1, color);
    Fill(dc, left, bottom - 1, right, bottom, color);
    Fill(dc, left, top, left + 1, bottom, color);
    Fill(dc, right - 1, top, right, bottom, color);
}

// The box at the caption's left: grey, with the bar of the space key that opens the menu.
void PaintSystemBox(HDC dc, int left, int top) {
    constexpr int s = FramePainter::kBoxSize;
    Fill(dc, left, top, left + s, top + s, COLOR_BTNFACE);
    int barTop = top + s / 2 - 2;
    // The order makes the shadow: with a box of 18, the dark bar covers columns 3 to 13 and rows 7
    // to 9, and hides all of the shadow but one pixel at its right and below. The highlight then
    // fills the bar's inside, row 8.
    Fill(dc, left + 4, barTop + 1, left + s - 3, barTop + 4, COLOR_BTNSHADOW);
    Fill(dc, left + 3, barTop, left + s - 4, barTop + 3, COLOR_WINDOWFRAME);
    Fill(dc, left + 4, barTop + 1, left + s - 5, barTop + 2, COLOR_BTNHIGHLIGHT);
    // This separator lies just outside the box, so the box takes kBoxSize + 1 columns of the
    // caption.
    Fill(dc, left + s, top, left + s + 1, top + s, COLOR_WINDOWFRAME);
}

void PaintTitle(HDC dc, const Window& w, const RECT& area) {
    // Bold as the classic captions, overstruck like dialog text: the family's own bold at this
    // size hardly reads heavier than its regular face.
    HFONT font = CreateFontObject("MS Sans Serif", 8, kFontWeightBold, BoldBy::Overstrike);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(w.frameActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT r = area;
    // DT_NOPREFIX shows an "&" in the title as it is, instead of underlining the next character.
    DrawText(dc, w.text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back first, because a font must not be deleted while a DC has it selected.
    SelectObject(dc, old);
    DeleteObject(font);
}

}  // namespace

void FramePainter::Paint(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || w->destroying) return;
    FrameInsets in = NonClientInsets(w->style, w->exStyle);
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
    HDC dc = GetWindowDcInternal(hwnd);
    if (!dc) return;
    const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    const int edge = in.left;
    const bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
    // A modal dialog frame's band is in the caption's colour of its state; a sizing
    // frame's in the border's.
    const bool modalFrame = (w->exStyle & WS_EX_DLGMODALFRAME) || (!caption && (w->style & WS_DLGFRAME));
    const int16_t band = modalFrame ? (w->frameActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                                    : (w->frameActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    if (w->style & WS_BORDER) Ring(dc, 0, 0, width, height, COLOR_WINDOWFRAME);
    // With an edge of 4, rings 1 and 2 get the band colour and ring 3 is the inner line. A thinner
    // edge than 3 has no room for a band between two lines.
    if (edge >= 3) {
        for (int i = 1; i < edge - 1; ++i) Ring(dc, i, i, width - i, height - i, band);
        Ring(dc, edge - 1, edge - 1, width - edge + 1, height - edge + 1, COLOR_WINDOWFRAME);
    }
    if (caption) {
        // The last row of the top inset is the caption's lower line. With an edge of 1 and a top
        // inset of 20, the bar fills rows 1 to 18 and the line is row 19.
        const int top = edge, bottom = in.top - 1;
        int left = edge;
        Fill(dc, edge, bottom, width - edge, bottom + 1, COLOR_WINDOWFRAME);
        if (w->style & WS_SYSMENU) {
            PaintSystemBox(dc, left, top);
            // Skips the box and its separator, so the title is centred in what remains of the bar,
            // not in the whole window.
            left += kBoxSize + 1;
        }
        Fill(dc, left, top, width - edge, bottom, w->frameActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        RECT title{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(width - edge),
                   static_cast<int16_t>(bottom)};
        PaintTitle(dc, *w, title);
    }
    ReleaseDC(hwnd, dc);
}

RECT FramePainter::SystemBoxOnScreen(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    Window* w = wm.Find(hwnd);
    if (!w || (w->style & WS_CAPTION) != WS_CAPTION || !(w->style & WS_SYSMENU)) return RECT{};
    FrameInsets in = NonClientInsets(w->style, w->exStyle);
    ScreenRect r = wm.WindowRectOnScreen(hwnd);
    // The left inset serves for the top as well: in.top includes the caption and would put the box
    // below it. Paint starts the caption at the same offset.
    int left = r.left + in.left, top = r.top + in.left;
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + kBoxSize),
                static_cast<int16_t>(top + kBoxSize)};
}

}  // namespace platform
