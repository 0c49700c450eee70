// Plays WAV files for a display driver, without waiting. A driver that plays no sound of its
// own is given one (the X11 embedding driver gets SDL's audio from the SDL driver's side).
#pragma once

#include <string>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False when the file cannot be played.
    virtual bool Play(const std::string& path) = 0;
    virtual bool Playing() = 0;
};

}  // namespace platform
