// The system's icons, drawn by the platform in code at 32 x 32: the stop sign (IDI_HAND, a
// red disc with a white cross), the exclamation (a yellow disc with a black "!"), the
// information sign (IDI_ASTERISK, a white disc with a blue "i"), the question (a white disc
// with a blue "?") and the application icon (a small window).
#pragma once

#include "kernel/Resources.h"
#include "winapi.h"

namespace platform {

// The handle of a system icon, by its number (32512 IDI_APPLICATION to 32516 IDI_ASTERISK);
// 0 for another number.
HICON SystemIcon(WORD idi);

// The picture of a system icon; an empty image for another number.
IconImage DrawSystemIcon(WORD idi);

}  // namespace platform
