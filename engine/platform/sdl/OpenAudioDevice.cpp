/*
 * Tries the sound card when asked for it; a std::runtime_error from opening it turns into a
 * warning, and control falls through to the silent device that a Silent request gets directly.
 */
#include "engine/platform/sdl/OpenAudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <stdexcept>

namespace Engine {

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, const Clock& clock) {
    if (output == AudioOutput::SoundCard) {
        try {
            return std::make_unique<SdlAudioDevice>();
        } catch (const std::runtime_error& failure) {
            ReportWarning(std::string("no audio output (") + failure.what() + "); playing silently");
        }
    }
    return std::make_unique<SilentAudioDevice>(clock);
}

} // namespace Engine
