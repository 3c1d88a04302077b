#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>

namespace Engine {

class Clock;

// Plays to nowhere, for headless runs and tests, yet keeps what would be heard: voices move
// on with the clock's real (unscaled) time, so a clip started in one frame is one frame's
// time in at the next, a paused or muted one stays where it is or goes on unheard, and
// one-shots end when their clip does. Time stands still while the app is paused, as the
// clock does.
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(const Clock& frameClock);

    std::string_view Name() const override { return "silent"; }

private:
    void BeginAccess() override;

    const Clock& clock;
    int64_t framesPlayed; // sample frames up to the time the voices were last moved on to
};

} // namespace Engine
