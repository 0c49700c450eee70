// sndPlaySound: plays the WAV file that a sound name stands for, through the driver, which
// never waits for the end: SND_SYNC plays without waiting too. SND_MEMORY (a sound image in
// memory) and SND_LOOP are not supported: they play nothing and return FALSE.
#include <cstdio>
#include <string>

#include "kernel/TaskState.h"
#include "mmsystem/SoundResolver.h"
#include "winapi.h"

namespace platform {
namespace {

enum class Outcome { Played, Silent, Busy, Failed, Unsupported };

const char* NameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Played: return "played";
        case Outcome::Silent: return "silent";
        case Outcome::Busy: return "busy";
        case Outcome::Failed: return "failed";
        case Outcome::Unsupported: return "unsupported";
    }
    return "";
}

Outcome Play(Driver& driver, LPCSTR name, UINT flags) {
    if (!name || (flags & (SND_MEMORY | SND_LOOP))) return Outcome::Unsupported;
    if ((flags & SND_NOSTOP) && driver.SoundPlaying()) return Outcome::Busy;
    std::optional<std::string> path = SoundResolver::Resolve(name);
    if (!path && !(flags & SND_NODEFAULT)) path = SoundResolver::Resolve("SystemDefault");
    if (!path) return Outcome::Silent;
    return driver.PlaySound(*path) ? Outcome::Played : Outcome::Failed;
}

}  // namespace
}  // namespace platform

BOOL sndPlaySound(LPCSTR soundName, UINT flags) {
    using namespace platform;
    if (!TaskRunning()) return FALSE;
    Driver& driver = CurrentDriver();
    const Outcome outcome = Play(driver, soundName, flags);
    char record[32];
    std::snprintf(record, sizeof record, " 0x%04X %s", flags & 0xFFFF, NameOf(outcome));
    driver.SoundRequested(std::string(soundName ? soundName : "(null)") + record);
    return outcome == Outcome::Played;
}
