#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace Velmora {

// The grow shell: a see-through sphere around the ball that swells to three times its size
// and fades out in a quarter of a second. It switches its object off when done, which frees
// it for reuse.
class ScaleUpEffectController : public Engine::Behaviour<ScaleUpEffectController> {
public:
    ScaleUpEffectController() = default;
    explicit ScaleUpEffectController(Engine::Ref<Engine::MeshRenderer> shell) : meshRenderer(shell) {}

    // Sizes the shell to scaleFactor on every axis, colours it and starts the swell and fade;
    // the object must be active.
    void ScaleAndFadeOut(const Engine::Color& color, float scaleFactor);

    Engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }

protected:
    void Awake() override;

private:
    static constexpr float scalingTime = 0.25f;
    static constexpr float endScaleFactor = 3.0f;

    Engine::Task CRScalingAndFading();
    // The shell's own material; null when the shell has none.
    std::shared_ptr<Engine::Material> Material() const;

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
};

} // namespace Velmora
