#include "gdi/Overstrike.h"

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// The line's ink with, for each pixel, the glyph (1 on) that inked it first.
class InkMap {
public:
    explicit InkMap(const ScreenRect& box)
        : box_(box),
          width_(box.right - box.left),
          alpha_(static_cast<size_t>(width_) * (box.bottom - box.top), 0),
          owner_(alpha_.size(), 0) {}

    // True when neither (x, y) nor any pixel next to it, diagonals included, is ink of
    // another glyph than owner.
    bool ClearOfOthers(int x, int y, int owner) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!Inside(x + dx, y + dy)) continue;
                const int other = owner_[Index(x + dx, y + dy)];
                if (other != 0 && other != owner) return false;
            }
        return true;
    }

    void Put(int x, int y, uint8_t alpha, int owner) {
        if (!Inside(x, y)) return;
        const size_t i = Index(x, y);
        alpha_[i] = std::max(alpha_[i], alpha);
        if (owner_[i] == 0) owner_[i] = owner;
    }

    LineInk Take() { return {box_, std::move(alpha_)}; }

private:
    bool Inside(int x, int y) const { return x >= box_.left && x < box_.right && y >= box_.top && y < box_.bottom; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y - box_.top) * width_ + (x - box_.left); }

    ScreenRect box_;
    int width_;
    std::vector<uint8_t> alpha_;
    std::vector<int> owner_;
};

// Calls ink(x, y, alpha) for each pixel of the glyph that has ink.
template <class Ink>
void ForEachInk(const PlacedGlyph& placed, Ink ink) {
    const Glyph& glyph = *placed.glyph;
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (const uint8_t alpha = glyph.coverage[static_cast<size_t>(y) * glyph.width + x])
                ink(placed.left + x, placed.top + y, alpha);
}

// Whether the glyph has ink at (x, y), in the line's coordinates.
bool InkOf(const PlacedGlyph& placed, int x, int y) {
    const Glyph& glyph = *placed.glyph;
    x -= placed.left;
    y -= placed.top;
    return x >= 0 && x < glyph.width && y >= 0 && y < glyph.rows &&
           glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
}

}  // namespace

uint8_t LineInk::At(int x, int y) const {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return 0;
    return alpha[static_cast<size_t>(y - box.top) * (box.right - box.left) + (x - box.left)];
}

LineInk OverstrikeLine(const std::vector<PlacedGlyph>& glyphs, int cellLeft, int cellRight) {
    ScreenRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const PlacedGlyph& placed : glyphs) {
        if (placed.glyph->width == 0 || placed.glyph->rows == 0) continue;
        box.left = std::min(box.left, placed.left - 1);
        box.top = std::min(box.top, placed.top);
        box.right = std::max(box.right, placed.left + placed.glyph->width + 1);
        box.bottom = std::max(box.bottom, placed.top + placed.glyph->rows);
    }
    if (box.empty()) return {};

    InkMap map(box);
    for (size_t i = 0; i < glyphs.size(); ++i)
        ForEachInk(glyphs[i], [&](int x, int y, uint8_t alpha) { map.Put(x, y, alpha, static_cast<int>(i) + 1); });

    // Left to right, so that each glyph is tested against the whole ink of those before it
    // and the first print of those after it (whose second prints then keep clear of it).
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int owner = static_cast<int>(i) + 1;
        ForEachInk(glyphs[i], [&](int x, int y, uint8_t alpha) {
            // A gap of one pixel within the letter stays open.
            const bool keepsShape = !InkOf(glyphs[i], x + 2, y);
            if (x + 1 >= cellLeft && x + 1 < cellRight && keepsShape && map.ClearOfOthers(x + 1, y, owner))
                map.Put(x + 1, y, alpha, owner);
        });
    }
    return map.Take();
}

}  // namespace platform
