/*
 * Turns a message box's text and flags into a dialog template measured in pixels. Build wraps the
 * text first, because the text's size decides everything after it: the content's bottom, the
 * client size and the place of the buttons. Only then does it emit the items, in the order icon,
 * text, OK, Cancel.
 */
#include "user/MessageBoxLayout.h"

#include <algorithm>

#include "gdi/TextLayout.h"
#include "gdi/TextMeasure.h"

namespace platform {
namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;

DialogItemTemplate Item(const char* cls, uint16_t id, const std::string& text, uint32_t style, int x, int y, int cx,
                        int cy) {
    DialogItemTemplate item;
    item.className = cls;
    item.id = id;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.cx = static_cast<int16_t>(cx);
    item.cy = static_cast<int16_t>(cy);
    return item;
}

}  // namespace

// Looks only at the icon bits, so button and other flags may be set freely. Build relies on 0 to
// leave out the icon and its space.
WORD MessageBoxLayout::IconOf(UINT type) {
    switch (type & 0x00F0) {
        case MB_ICONHAND: return 32513;
        case MB_ICONQUESTION: return 32514;
        case MB_ICONEXCLAMATION: return 32515;
        case MB_ICONASTERISK: return 32516;
        default: return 0;
    }
}

DialogTemplate MessageBoxLayout::Build(const FontFace& face, const std::string& text, const std::string& caption,
                                       UINT type, int screenWidth) {
    const BaseUnits base = DialogBaseUnits(face);
    const bool icon = IconOf(type) != 0;
    const bool cancel = (type & 0x000F) == MB_OKCANCEL;

    // The text wraps at five eighths of the screen, as the classic boxes do.
    const int maxWidth = std::max(screenWidth * 5 / 8 - 2 * kMargin - (icon ? kIconSize + kMargin : 0), 40);
    auto advance = [&face](uint8_t c) { return face.Advance(c); };
    // On a screen 640 wide, with an icon, lines wrap at 400 - 24 - 44 = 332 pixels; the floor of
    // 40 keeps the width positive on a tiny screen.
    std::vector<TextLine> lines = TextLayout::Lines(text, DT_WORDBREAK | DT_NOPREFIX, maxWidth, advance);
    int textWidth = 0;
    for (const TextLine& line : lines) textWidth = std::max(textWidth, line.width);
    const int lineHeight = face.Metrics().height;
    // Empty text still takes the height of one line.
    const int textHeight = std::max<int>(static_cast<int>(lines.size()), 1) * lineHeight;

    const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    int textTop = kMargin;
    // Text shorter than the icon is centred beside it: one line of 16 moves down by 8, to 20.
    if (icon && textHeight < kIconSize) textTop += (kIconSize - textHeight) / 2;
    // A button is 40 by 14 dialog units; with base units of 8 by 16 that makes 80 by 28 pixels.
    const int buttonWidth = 40 * base.baseX / 4, buttonHeight = 14 * base.baseY / 8, gap = kMargin;
    const int buttons = cancel ? 2 : 1;
    const int buttonsWidth = buttons * buttonWidth + (buttons - 1) * gap;
    const int contentBottom = std::max(textTop + textHeight, icon ? kMargin + kIconSize : 0);
    // textLeft already includes the left margin, so one more margin closes the right side. The 2
    // spare pixels match the text item's width below.
    const int clientWidth = std::max(textLeft + textWidth + 2, buttonsWidth) + kMargin;
    const int buttonTop = contentBottom + kMargin;
    const int clientHeight = buttonTop + buttonHeight + kMargin;

    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = static_cast<int16_t>(clientWidth);
    dialog.cy = static_cast<int16_t>(clientHeight);
    dialog.caption = caption;
    if (icon) dialog.items.push_back(Item("static", kIconId, "", SS_ICON, kMargin, kMargin, kIconSize, kIconSize));
    dialog.items.push_back(
        Item("static", kTextId, text, SS_LEFT | SS_NOPREFIX | WS_GROUP, textLeft, textTop, textWidth + 2, textHeight));
    // When the buttons are the wider part they get half a margin on each side: two of 80 take 172,
    // the client is 184 and x is 6.
    int x = (clientWidth - buttonsWidth) / 2;
    // WS_GROUP here ends the text's group and starts one that Cancel joins, so the arrow keys move
    // between the buttons.
    dialog.items.push_back(
        Item("button", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, x, buttonTop, buttonWidth, buttonHeight));
    if (cancel)
        dialog.items.push_back(Item("button", IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, x + buttonWidth + gap,
                                    buttonTop, buttonWidth, buttonHeight));
    return dialog;
}

}  // namespace platform
