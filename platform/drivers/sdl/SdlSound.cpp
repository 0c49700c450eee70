/*
 * Converts a whole WAV in memory to the device's one format and queues it, so SDL's own thread
 * plays it after Play returns. Playing looks at the queue that Play fills.
 */
#include "drivers/sdl/SdlSound.h"

#include <SDL.h>

#include <vector>

namespace platform {

namespace {

// The device runs in one format; every WAV is converted to it.
constexpr int kRate = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr Uint8 kChannels = 2;

}  // namespace

SdlSound::~SdlSound() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Open() {
    if (triedOpen_) return device_ != 0;
    triedOpen_ = true;
    // SIGTERM and SIGINT are ours (SignalWatch), also when audio is all we take of SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemStarted_ = true;
    SDL_AudioSpec wanted = {};
    wanted.freq = kRate;
    wanted.format = kFormat;
    wanted.channels = kChannels;
    wanted.samples = 2048;
    // No callback, so SDL plays what is queued; no changes allowed, so queued bytes stay in the
    // wanted format whatever the hardware uses.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_) SDL_PauseAudioDevice(device_, 0);
    return device_ != 0;
}

bool SdlSound::Play(const std::string& path) {
    if (!Open()) return false;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length)) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kFormat, kChannels, kRate) < 0) {
        SDL_FreeWAV(samples);
        return false;
    }
    // The conversion works in place and needs room to grow: 1000 bytes of 22050 Hz mono 8-bit
    // sound become about 8000.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    SDL_memcpy(buffer.data(), samples, length);
    SDL_FreeWAV(samples);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    // Cleared only now: a file that fails to load or convert leaves the current sound playing.
    SDL_ClearQueuedAudio(device_);
    return SDL_QueueAudio(device_, buffer.data(), static_cast<Uint32>(converted)) == 0;
}

// Bytes leave the queue before they are heard, so this can turn false slightly before the sound
// ends.
bool SdlSound::Playing() { return device_ && SDL_GetQueuedAudioSize(device_) > 0; }

}  // namespace platform
