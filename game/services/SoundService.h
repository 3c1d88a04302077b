#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Velmora {

using AudioClipRef = std::shared_ptr<const Engine::AudioClip>;

// What the game asks of its sound: the effect clips by name, one-shot effects, the level's
// music with its fades, and the player's two switches.
class SoundService {
public:
    // The sound effects of the game, one clip each.
    struct Clips {
        AudioClipRef button, playerScaleUp, playerScaleDown, playerChangedColor, playerSmashedWall,
            playerDied, levelCompleted, levelFailed;
    };

    virtual ~SoundService() = default;

    const AudioClipRef& Button() const { return EffectClips().button; }
    const AudioClipRef& PlayerScaleUp() const { return EffectClips().playerScaleUp; }
    const AudioClipRef& PlayerScaleDown() const { return EffectClips().playerScaleDown; }
    const AudioClipRef& PlayerChangedColor() const { return EffectClips().playerChangedColor; }
    const AudioClipRef& PlayerSmashedWall() const { return EffectClips().playerSmashedWall; }
    const AudioClipRef& PlayerDied() const { return EffectClips().playerDied; }
    const AudioClipRef& LevelCompleted() const { return EffectClips().levelCompleted; }
    const AudioClipRef& LevelFailed() const { return EffectClips().levelFailed; }

    virtual void PlaySound(const AudioClipRef& clip) = 0;
    // Starts the clip as looping music with a fade-in; nothing while music is off.
    virtual void PlayMusic(const AudioClipRef& audioClip, float increaseVolumeTime) = 0;
    virtual void StopMusic(float decreaseVolumeTime) = 0;
    virtual void PauseMusic(float decreaseVolumeTime) = 0;
    virtual void ResumeMusic(float increaseVolumeTime) = 0;

    // Flip a switch and store it; the music is never started, stopped or paused by it.
    virtual void ToggleSound() = 0;
    virtual void ToggleMusic() = 0;
    virtual bool IsSoundOff() const = 0;
    virtual bool IsMusicOff() const = 0;

protected:
    virtual const Clips& EffectClips() const = 0;
};

// The game without sound (no registry, or a platform without audio): no clips, nothing
// plays and nothing is logged, and both switches read as off.
class NullSoundService final : public SoundService {
public:
    void PlaySound(const AudioClipRef&) override {}
    void PlayMusic(const AudioClipRef&, float) override {}
    void StopMusic(float) override {}
    void PauseMusic(float) override {}
    void ResumeMusic(float) override {}
    void ToggleSound() override {}
    void ToggleMusic() override {}
    bool IsSoundOff() const override { return true; }
    bool IsMusicOff() const override { return true; }

protected:
    const Clips& EffectClips() const override { return none; }

private:
    Clips none;
};

} // namespace Velmora
