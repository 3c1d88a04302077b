#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"

namespace Velmora {

// The shrink burst: a particle effect in the colour of whatever hit the ball, left in the
// world where it happened. It switches its object off when done, which frees it for reuse.
class ScaleDownEffectController : public Engine::Behaviour<ScaleDownEffectController> {
public:
    ScaleDownEffectController() = default;
    // debris is expected to be a part of main (below it), so that it plays with it.
    ScaleDownEffectController(Engine::Ref<Engine::ParticleSystem> main,
                              Engine::Ref<Engine::ParticleSystem> debris)
        : mainParticleSystem(main), debrisParticleSystem(debris) {}

    // Places the burst at pos and plays it in color; the object must be active.
    void PlayEffect(const Engine::Color& color, const Engine::Vector3& pos);

    Engine::ParticleSystem* MainParticleSystem() const { return mainParticleSystem.Get(); }
    Engine::ParticleSystem* DebrisParticleSystem() const { return debrisParticleSystem.Get(); }

private:
    static constexpr float effectDuration = 1.5f;

    Engine::Task CRPlayEffectAndDisable(Engine::Color color);

    Engine::Ref<Engine::ParticleSystem> mainParticleSystem;
    Engine::Ref<Engine::ParticleSystem> debrisParticleSystem;
};

} // namespace Velmora
