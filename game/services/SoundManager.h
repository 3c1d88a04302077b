#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"
#include "game/services/SoundService.h"

namespace Velmora {

// Plays every sound of the game: effects as overlapping one-shots on one source, the
// background music as one looping clip on another, faded in and out by frame tasks. Keeps
// the player's sound and music switches in the stored settings and mutes the sources to
// match. Lives with the service registry for the whole run, so the music is not cut by
// scene changes.
class SoundManager : public Engine::Behaviour<SoundManager>, public SoundService {
public:
    struct Sources {
        Engine::Ref<Engine::AudioSource> soundSource;
        Engine::Ref<Engine::AudioSource> musicSource;
    };

    // The music's full volume; every fade-in ends here.
    static constexpr float MusicFullVolume = 0.3f;

    SoundManager() = default;
    explicit SoundManager(Clips soundClips) : clips(std::move(soundClips)) {}
    SoundManager(Sources audioSources, Clips soundClips)
        : sources(audioSources), clips(std::move(soundClips)) {}

    void PlaySound(const AudioClipRef& clip) override;
    void PlayMusic(const AudioClipRef& audioClip, float increaseVolumeTime) override;
    void StopMusic(float decreaseVolumeTime) override;
    void PauseMusic(float decreaseVolumeTime) override;
    void ResumeMusic(float increaseVolumeTime) override;

    // Each also mutes or unmutes its source to match.
    void ToggleSound() override;
    void ToggleMusic() override;
    bool IsSoundOff() const override;
    bool IsMusicOff() const override;

    Engine::AudioSource* SoundSource() const { return sources.soundSource.Get(); }
    Engine::AudioSource* MusicSource() const { return sources.musicSource.Get(); }

protected:
    void Start() override;
    const Clips& EffectClips() const override { return clips; }

private:
    // One step of a fade from `from` to `to` over `duration`: false once it has arrived (the
    // step after the one that set the end volume), otherwise it moves the volume on.
    bool FadeStep(float& elapsed, float duration, float from, float to);
    Engine::Task CRIncreasingVolume(float increaseVolumeTime);
    Engine::Task CRDecreasingVolume(float decreaseVolumeTime);
    Engine::Task CRPausingMusic(float decreaseVolumeTime);
    Engine::Task CRResumingMusic(float increaseVolumeTime);
    void LogMusic(const char* op) const;

    Sources sources;
    Clips clips;
    AudioClipRef musicClip; // the clip last put into the music source
};

} // namespace Velmora
