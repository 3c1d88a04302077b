#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"

#include <memory>

namespace Velmora {

using AudioClipRef = std::shared_ptr<const Engine::AudioClip>;

// Plays every sound of the game: effects as overlapping one-shots on one source, the
// background music as one looping clip on another, faded in and out by frame tasks. Keeps
// the player's sound and music switches in the stored settings and mutes the sources to
// match. Lives with the service registry for the whole run, so the music is not cut by
// scene changes.
class SoundManager : public Engine::Behaviour<SoundManager> {
public:
    struct Clips {
        AudioClipRef button, playerScaleUp, playerScaleDown, playerChangedColor, playerSmashedWall,
            playerDied, levelCompleted, levelFailed;
    };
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

    const AudioClipRef& Button() const { return clips.button; }
    const AudioClipRef& PlayerScaleUp() const { return clips.playerScaleUp; }
    const AudioClipRef& PlayerScaleDown() const { return clips.playerScaleDown; }
    const AudioClipRef& PlayerChangedColor() const { return clips.playerChangedColor; }
    const AudioClipRef& PlayerSmashedWall() const { return clips.playerSmashedWall; }
    const AudioClipRef& PlayerDied() const { return clips.playerDied; }
    const AudioClipRef& LevelCompleted() const { return clips.levelCompleted; }
    const AudioClipRef& LevelFailed() const { return clips.levelFailed; }

    void PlaySound(const AudioClipRef& clip);
    // Starts the clip as looping music with a fade-in; nothing while music is off.
    void PlayMusic(const AudioClipRef& audioClip, float increaseVolumeTime);
    void StopMusic(float decreaseVolumeTime);
    void PauseMusic(float decreaseVolumeTime);
    void ResumeMusic(float increaseVolumeTime);

    // Flip a switch, store it and mute or unmute its source; the music is never started,
    // stopped or paused by it.
    void ToggleSound();
    void ToggleMusic();
    bool IsSoundOff() const;
    bool IsMusicOff() const;

    Engine::AudioSource* SoundSource() const { return sources.soundSource.Get(); }
    Engine::AudioSource* MusicSource() const { return sources.musicSource.Get(); }

protected:
    void Start() override;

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
