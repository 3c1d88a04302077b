#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {

// Plays clips on its object through the current audio device (Audio::Current, installed by
// the host before scenes wake). It has a main clip and any number of one-shots:
//   Play     starts the main clip from its beginning, also when it was playing or paused;
//   Stop     ends the main clip; its position goes back to 0;
//   Pause    holds the main clip where it is; UnPause carries on from there;
//   PlayOneShot  plays a clip once on a voice of its own, overlapping everything else the
//            source plays. One-shots follow the source's volume and mute but not Stop, Pause
//            or UnPause (those are the main clip's) and end with their clip.
// Mute silences every voice of the source without stopping it: time runs on, unheard.
// IsPlaying, IsPaused and Time speak of the main clip only; a non-looping main clip that
// reaches its end stops by itself. A source that is disabled, or whose object is inactive,
// starts nothing; disabling or destroying it cuts all it plays. Copies (template instances)
// take the settings (clip, loop, volume, mute), not what is playing.
class AudioSource : public Behaviour<AudioSource> {
public:
    using ClipRef = std::shared_ptr<const AudioClip>;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const ClipRef& Clip() const { return clip; }
    // A different clip stops the main clip.
    void SetClip(ClipRef value);
    bool Loop() const { return loop; }
    // Also for the main clip playing now.
    void SetLoop(bool value);
    float Volume() const { return volume; }
    // Clamped to 0 .. 1; applies at once to everything the source plays.
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    void Play();
    // volumeScale multiplies the source's volume for this one-shot (at least 0).
    void PlayOneShot(ClipRef oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // The main clip is playing, not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main clip; 0 when it is not playing or paused.
    float Time() const;
    // One-shots still sounding.
    int PlayingOneShots() const;

protected:
    void OnDisable() override;

private:
    // Tags this source's voices on the device.
    uint64_t OwnerKey() const;
    float Gain() const { return mute ? 0.0f : volume; }
    VoiceStatus MainStatus() const;
    void Silence();

    ClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool startedVoices = false; // anything to cut when it is disabled or destroyed
    VoiceId mainVoice;
};

} // namespace Engine
