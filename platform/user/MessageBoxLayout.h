// The layout of a message box in pixels: the icon at the left, the text wrapped beside it,
// the buttons centred under both.
#pragma once

#include <string>

#include "gdi/FontFace.h"
#include "kernel/Resources.h"
#include "winapi.h"

namespace platform {

class MessageBoxLayout {
public:
    static constexpr uint16_t kIconId = 20;
    static constexpr uint16_t kTextId = 0xFFFF;
    // A template in pixels for the text, caption and MB_ flags, measured in face.
    static DialogTemplate Build(const FontFace& face, const std::string& text, const std::string& caption, UINT type,
                                int screenWidth);
    // The system icon the MB_ICON flags ask for (IDI_HAND to IDI_ASTERISK), 0 for none.
    static WORD IconOf(UINT type);
};

}  // namespace platform
