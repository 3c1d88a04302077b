#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

// A particle effect in the render model. Play() starts it from the beginning; the renderer
// backend spawns and draws the particles.
class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    void Play() {
        playing = true;
        ++playCount;
    }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    // How often Play() was called, for effects and tests that count bursts.
    int PlayCount() const { return playCount; }

    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }

private:
    Color startColor = Colors::White;
    bool playing = false;
    int playCount = 0;
};

} // namespace Engine
