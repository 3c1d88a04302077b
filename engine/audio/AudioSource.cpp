/*
 * Plays a clip as one main voice, with overlapping one-shots beside it, on the current audio
 * device. The main voice is followed by its id, while one-shots are reached only through the owner
 * key that a source's voices share. Without a device the setters still store their values, which
 * the next Play hands over.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace Engine {

// Copies the settings only; mainVoice and startedVoices are left out, so the copy does not take
// over the original's voices.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), volume(other.volume), loop(other.loop), mute(other.mute) {}

AudioSource::~AudioSource() {
    Silence();
}

void AudioSource::SetClip(ClipRef value) {
    // Setting the same clip again leaves it playing; a different one stops the main voice but not
    // the one-shots.
    if (value == clip) {
        return;
    }
    Stop();
    clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (AudioDevice* device = Audio::Current()) {
        device->SetLoop(mainVoice, loop);
    }
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (AudioDevice* device = Audio::Current()) {
        device->SetOwnerVolume(OwnerKey(), Gain());
    }
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (AudioDevice* device = Audio::Current()) {
        device->SetOwnerVolume(OwnerKey(), Gain());
    }
}

void AudioSource::Play() {
    AudioDevice* device = PlayingDevice();
    if (device == nullptr) {
        return;
    }
    // Stopping first makes a repeated Play restart the clip instead of layering it.
    device->Stop(mainVoice);
    mainVoice = device->Start({clip, OwnerKey(), Gain(), 1.0f, loop});
    startedVoices = true;
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
    AudioDevice* device = PlayingDevice();
    if (device == nullptr) {
        return;
    }
    // The id is not kept, so Stop and Pause do not reach a one-shot. A negative scale counts as 0.
    device->Start({std::move(oneShot), OwnerKey(), Gain(), std::max(volumeScale, 0.0f), false});
    startedVoices = true;
}

void AudioSource::Stop() {
    if (AudioDevice* device = Audio::Current()) {
        device->Stop(mainVoice);
    }
    mainVoice = {};
}

void AudioSource::Pause() {
    if (AudioDevice* device = Audio::Current()) {
        device->SetPaused(mainVoice, true);
    }
}

void AudioSource::UnPause() {
    if (AudioDevice* device = Audio::Current()) {
        device->SetPaused(mainVoice, false);
    }
}

bool AudioSource::IsPlaying() const {
    const VoiceStatus status = MainStatus();
    return status.sounding && !status.paused;
}

bool AudioSource::IsPaused() const {
    const VoiceStatus status = MainStatus();
    return status.sounding && status.paused;
}

float AudioSource::Time() const {
    return static_cast<float>(static_cast<double>(MainStatus().position) / AudioClip::SampleRate);
}

int AudioSource::PlayingOneShots() const {
    AudioDevice* device = Audio::Current();
    if (device == nullptr) {
        return 0;
    }
    const int voices = device->SoundingVoices(OwnerKey());
    // The owner's count includes the main voice: 3 sounding voices with the main one among them
    // give 2 one-shots.
    return MainStatus().sounding ? voices - 1 : voices;
}

void AudioSource::OnDisable() {
    Silence();
}

uint64_t AudioSource::OwnerKey() const {
    const ObjectId id = Id();
    // The cast comes before the shift so that the generation reaches the upper 32 bits: generation
    // 1 and index 5 give 4294967301.
    return static_cast<uint64_t>(id.generation) << 32u | id.index;
}

VoiceStatus AudioSource::MainStatus() const {
    AudioDevice* device = Audio::Current();
    return device != nullptr ? device->Status(mainVoice) : VoiceStatus{};
}

AudioDevice* AudioSource::PlayingDevice() const {
    return IsActiveAndEnabled() ? Audio::Current() : nullptr;
}

void AudioSource::Silence() {
    // Stop leaves this flag set because one-shots may still be sounding; only here, once the
    // owner's voices are stopped, is it cleared.
    if (!startedVoices) {
        return;
    }
    if (AudioDevice* device = Audio::Current()) {
        device->StopOwner(OwnerKey());
    }
    mainVoice = {};
    startedVoices = false;
}

} // namespace Engine
