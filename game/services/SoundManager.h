#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

namespace Velmora {

using AudioClipRef = std::shared_ptr<const Engine::AudioClip>;

// Plays the game's sound effects and its background music. This version announces what it
// plays in the event log; the audio output comes with the audio backend.
class SoundManager : public Engine::Behaviour<SoundManager> {
public:
    struct Clips {
        AudioClipRef button, playerScaleUp, playerScaleDown, playerChangedColor, playerSmashedWall,
            playerDied, levelCompleted, levelFailed;
    };
    explicit SoundManager(Clips soundClips = {}) : clips(std::move(soundClips)) {}

    const AudioClipRef& Button() const { return clips.button; }
    const AudioClipRef& PlayerScaleUp() const { return clips.playerScaleUp; }
    const AudioClipRef& PlayerScaleDown() const { return clips.playerScaleDown; }
    const AudioClipRef& PlayerChangedColor() const { return clips.playerChangedColor; }
    const AudioClipRef& PlayerSmashedWall() const { return clips.playerSmashedWall; }
    const AudioClipRef& PlayerDied() const { return clips.playerDied; }
    const AudioClipRef& LevelCompleted() const { return clips.levelCompleted; }
    const AudioClipRef& LevelFailed() const { return clips.levelFailed; }

    void PlaySound(const AudioClipRef& clip);
    void PlayMusic(const AudioClipRef& audioClip, float increaseVolumeTime);
    void StopMusic(float decreaseVolumeTime);
    void PauseMusic(float decreaseVolumeTime);
    void ResumeMusic(float increaseVolumeTime);

    bool IsSoundOff() const;
    bool IsMusicOff() const;

private:
    void LogMusic(const char* op) const;

    Clips clips;
    AudioClipRef musicClip;
};

} // namespace Velmora
