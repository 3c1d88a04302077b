#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

// A particle effect in the render model. Play() starts it from the beginning, together
// with the particle systems below it (an effect's parts play with it); the renderer backend
// spawns and draws the particles.
class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    // How often Play() was called, for effects and tests that count bursts.
    int PlayCount() const { return playCount; }

    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }
    // The colour of the particles' trails over their lifetime and along the trail; a
    // single colour each (a one-colour gradient).
    const Color& TrailColorOverLifetime() const { return trailColorOverLifetime; }
    void SetTrailColorOverLifetime(const Color& value) { trailColorOverLifetime = value; }
    const Color& TrailColorOverTrail() const { return trailColorOverTrail; }
    void SetTrailColorOverTrail(const Color& value) { trailColorOverTrail = value; }

private:
    void PlaySelf() {
        playing = true;
        ++playCount;
    }

    Color startColor = Colors::White;
    Color trailColorOverLifetime = Colors::White;
    Color trailColorOverTrail = Colors::White;
    bool playing = false;
    int playCount = 0;
};

} // namespace Engine
