/*
 * Passes each voice operation to the mixer between BeginAccess and EndAccess, where a backend can
 * hold off its mixing or bring the voices up to date. A device being destroyed also gives up its
 * place in Audio's slot.
 */
#include "engine/audio/AudioDevice.h"

namespace Engine {

AudioDevice::~AudioDevice() {
    Audio::slot.Forget(*this);
}

// The deduced return type requires this body to come before the functions that call it.
template <class Operation>
auto AudioDevice::WithVoices(Operation operation) {
    // A guard, so EndAccess follows even if the operation throws. It runs after the result is
    // made: on NoAudioDevice, Start gets its id before StopAll ends the voice.
    struct Access {
        AudioDevice& device;
        explicit Access(AudioDevice& owner) : device(owner) { device.BeginAccess(); }
        ~Access() { device.EndAccess(); }
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
    } access(*this);
    return operation(mixer);
}

VoiceId AudioDevice::Start(VoiceStart start) {
    return WithVoices([&](Mixer& voices) { return voices.Start(std::move(start)); });
}

void AudioDevice::Stop(VoiceId id) {
    WithVoices([&](Mixer& voices) { voices.Stop(id); });
}

void AudioDevice::StopOwner(uint64_t owner) {
    WithVoices([&](Mixer& voices) { voices.StopOwner(owner); });
}

void AudioDevice::SetPaused(VoiceId id, bool paused) {
    WithVoices([&](Mixer& voices) { voices.SetPaused(id, paused); });
}

void AudioDevice::SetLoop(VoiceId id, bool loop) {
    WithVoices([&](Mixer& voices) { voices.SetLoop(id, loop); });
}

void AudioDevice::SetOwnerVolume(uint64_t owner, float volume) {
    WithVoices([&](Mixer& voices) { voices.SetOwnerVolume(owner, volume); });
}

VoiceStatus AudioDevice::Status(VoiceId id) {
    return WithVoices([&](Mixer& voices) { return voices.Status(id); });
}

int AudioDevice::SoundingVoices(uint64_t owner) {
    return WithVoices([&](Mixer& voices) { return voices.SoundingVoices(owner); });
}

} // namespace Engine
