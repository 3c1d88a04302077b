/*
 * Tries SDL's device when the sound card is asked for, and falls through to the silent one both
 * when silence is asked for and when opening fails with a runtime_error.
 */
#include "engine/platform/sdl/OpenAudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <cstdio>
#include <stdexcept>

namespace Engine {

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, const Clock& clock) {
    if (output == AudioOutput::SoundCard) {
        try {
            return std::make_unique<SdlAudioDevice>();
        } catch (const std::runtime_error& failure) {
            std::fprintf(stderr, "warning: no audio output (%s); playing silently\n", failure.what());
        }
    }
    return std::make_unique<SilentAudioDevice>(clock);
}

} // namespace Engine
