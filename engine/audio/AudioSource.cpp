/*
 * Plays one main clip and any number of one-shots through the current audio device. All of a
 * source's voices carry its OwnerKey, so volume changes and silencing reach them together, while
 * mainVoice picks out the one that Play started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace Engine {

// The voice and startedVoices are left out: the copy has started nothing and must not control the
// original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), volume(other.volume), loop(other.loop), mute(other.mute) {}

AudioSource::~AudioSource() {
    Silence();
}

void AudioSource::SetClip(ClipRef value) {
    if (value == clip) {
        return;
    }
    // Ends only the main voice; one-shots play on.
    Stop();
    clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    Audio::Current().SetLoop(mainVoice, loop);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    Audio::Current().SetOwnerVolume(OwnerKey(), Gain());
}

void AudioSource::SetMute(bool value) {
    mute = value;
    Audio::Current().SetOwnerVolume(OwnerKey(), Gain());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    AudioDevice& device = Audio::Current();
    // Play restarts the clip, so a source has at most one main voice.
    device.Stop(mainVoice);
    mainVoice = device.Start({clip, OwnerKey(), Gain(), 1.0f, loop});
    startedVoices = true;
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // The scale has no upper limit, so a one-shot may be louder than the source's gain.
    Audio::Current().Start({std::move(oneShot), OwnerKey(), Gain(), std::max(volumeScale, 0.0f), false});
    startedVoices = true;
}

void AudioSource::Stop() {
    Audio::Current().Stop(mainVoice);
    mainVoice = {};
}

void AudioSource::Pause() {
    Audio::Current().SetPaused(mainVoice, true);
}

void AudioSource::UnPause() {
    Audio::Current().SetPaused(mainVoice, false);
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
    // Divided as double because float counts exactly only to 16777216 frames, about 380 seconds.
    return static_cast<float>(static_cast<double>(MainStatus().position) / AudioClip::SampleRate);
}

int AudioSource::PlayingOneShots() const {
    const int voices = Audio::Current().SoundingVoices(OwnerKey());
    // The main voice has the same owner: three sounding voices including it mean two one-shots.
    return MainStatus().sounding ? voices - 1 : voices;
}

void AudioSource::OnDisable() {
    Silence();
}

uint64_t AudioSource::OwnerKey() const {
    const ObjectId id = Id();
    // Widened before the shift, which would be undefined on 32 bits. Generation 2 with index 5
    // gives 0x200000005.
    return static_cast<uint64_t>(id.generation) << 32u | id.index;
}

VoiceStatus AudioSource::MainStatus() const {
    return Audio::Current().Status(mainVoice);
}

void AudioSource::Silence() {
    // A source that started nothing leaves the device alone.
    if (!startedVoices) {
        return;
    }
    Audio::Current().StopOwner(OwnerKey());
    mainVoice = {};
    startedVoices = false;
}

} // namespace Engine
