#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/math/Math.h"

namespace Velmora {

// Plays the ball's shrink and grow effects. This version announces each one in the event
// log; the pooled effect instances come with the effects.
class EffectManager : public Engine::Behaviour<EffectManager> {
public:
    static EffectManager* Instance() { return instance.Get(); }

    // The shrink burst at a world position.
    void PlayScaleDownEffect(const Engine::Color& color, const Engine::Vector3& pos);
    // The grow shell at a position relative to the player's object.
    void PlayScaleUpEffect(const Engine::Color& color, const Engine::Vector3& localPos);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<EffectManager> instance;
};

} // namespace Velmora
