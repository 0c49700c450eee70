// WAV files played through SDL's audio, without waiting. A new sound stops the one that
// plays, as the classic sound service does for asynchronous sounds.
#pragma once

#include <cstdint>
#include <string>

#include "drivers/SoundPlayer.h"

namespace platform {

class SdlSound : public SoundPlayer {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // False when the file is no WAV SDL reads or there is no audio device.
    bool Play(const std::string& path) override;
    bool Playing() override;

private:
    // Opens the device at the first sound; a failure is remembered so that a machine
    // without audio does not retry at every sound.
    bool Open();

    uint32_t device_ = 0;
    bool triedOpen_ = false;
    bool subsystemStarted_ = false;
};

}  // namespace platform
