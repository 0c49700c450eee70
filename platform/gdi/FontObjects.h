// Font objects: a GDI font made from a face name, a size in points and a weight, and the
// loaded face that text calls draw with.
#pragma once

#include <string>

#include "gdi/FontFace.h"
#include "winapi.h"

namespace platform {

// A new font object, counted among the task's fonts until DeleteObject frees it; 0 when
// the object table is full. The face is resolved on first use; bold says how a bold weight
// is made.
HFONT CreateFontObject(const std::string& face, int pointSize, int weight, BoldBy bold = BoldBy::OwnFace);

// The face a font object draws with. A handle that is no font (0 included) gives the
// system font, the default of every device context: "MS Sans Serif" bold in a 16-pixel
// line (Liberation Sans Bold, 14 pixels to the em). Fonts made here are sized by points.
const FontFace& FaceOfFont(HFONT font);

}  // namespace platform
