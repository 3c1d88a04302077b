#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace Engine {

class Clock;

enum class AudioOutput {
    Silent,   // headless runs and tests
    SoundCard // a game running for a player
};

// The device for output. Asked for the sound card and there is none (no audio hardware, no
// sound server), it says why in one line on stderr and plays silently instead: the game
// runs on without sound rather than fail.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, const Clock& clock);

} // namespace Engine
