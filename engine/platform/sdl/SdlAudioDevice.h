#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace Engine {

// Plays through SDL's audio device: 44.1 kHz float stereo, mixed by our mixer in SDL's audio
// callback on SDL's audio thread, which only reads clips and voice state. Every voice
// operation of the main thread holds the callback off through SDL's device lock, for at
// most one callback's mixing (a few microseconds), so a change is never seen half made.
// The sound driver is SDL's choice; the SDL_AUDIODRIVER variable names one ("dummy" plays
// to nowhere in real time).
class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default output device and starts it. Throws std::runtime_error with SDL's
    // reason when there is none.
    SdlAudioDevice();
    ~SdlAudioDevice() override;

    std::string_view Name() const override { return driver; }
    void SetOutputPaused(bool paused) override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    void BeginAccess() override;
    void EndAccess() override;

    uint32_t device = 0;
    std::string driver;
};

} // namespace Engine
