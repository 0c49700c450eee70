// MessageBeep: the system sound of a kind of message (type MB_ICONHAND, MB_ICONQUESTION,
// MB_ICONEXCLAMATION, MB_ICONASTERISK, or 0 for the default one), played as sndPlaySound
// plays a sound name: from [sounds] of win.ini, else "SystemDefault", else nothing.
#include "winapi.h"

void MessageBeep(UINT type) {
    const char* name = "SystemDefault";
    switch (type & 0x00F0) {
        case MB_ICONHAND: name = "SystemHand"; break;
        case MB_ICONQUESTION: name = "SystemQuestion"; break;
        case MB_ICONEXCLAMATION: name = "SystemExclamation"; break;
        case MB_ICONASTERISK: name = "SystemAsterisk"; break;
        default: break;
    }
    sndPlaySound(name, SND_ASYNC);
}
