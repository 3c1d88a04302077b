#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/math/Math.h"
#include "game/player/ScaleDownEffectController.h"
#include "game/player/ScaleUpEffectController.h"

#include <vector>

namespace Velmora {

// Hands out the ball's shrink and grow effects from two pools that grow on demand and never
// shrink: a request takes the first free instance in list order and makes a new one from the
// template only when every one is busy. An instance frees itself when its animation ends.
class EffectManager : public Engine::Behaviour<EffectManager> {
public:
    struct Templates {
        Engine::Ref<ScaleDownEffectController> scaleDownEffectControllerTemplate;
        Engine::Ref<ScaleUpEffectController> scaleUpEffectControllerTemplate;
    };

    EffectManager() = default;
    explicit EffectManager(Templates effectTemplates) : templates(effectTemplates) {}

    static EffectManager* Instance() { return instance.Get(); }

    // The shrink burst at a world position, left there.
    void PlayScaleDownEffect(const Engine::Color& color, const Engine::Vector3& pos);
    // The grow shell at a position relative to the player's object, moving with the ball and
    // sized to it.
    void PlayScaleUpEffect(const Engine::Color& color, const Engine::Vector3& localPos);

    // Every instance made so far, in creation order.
    const std::vector<Engine::Ref<ScaleDownEffectController>>& ScaleDownEffects() const {
        return scaleDownEffects.Instances();
    }
    const std::vector<Engine::Ref<ScaleUpEffectController>>& ScaleUpEffects() const {
        return scaleUpEffects.Instances();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<EffectManager> instance;

    Templates templates;
    // The instances are owned by the scene; the pools list them. A grow shell is judged by its
    // own flag: one riding on the ball stays busy even while the ball's object is switched off.
    Engine::ObjectPool<ScaleDownEffectController> scaleDownEffects{Engine::SwitchedOffInHierarchy};
    Engine::ObjectPool<ScaleUpEffectController> scaleUpEffects{Engine::SwitchedOffItself};
};

} // namespace Velmora
