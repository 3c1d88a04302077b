#include "game/player/ScaleUpEffectController.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace Velmora {

void ScaleUpEffectController::Awake() {
    // Copies of the template share its material: each shell fades a copy of its own, so that
    // shells playing at once do not fade each other.
    if (Engine::MeshRenderer* shell = meshRenderer.Get(); shell != nullptr && shell->GetMaterial()) {
        shell->SetMaterial(std::make_shared<Engine::Material>(*shell->GetMaterial()));
    }
}

std::shared_ptr<Engine::Material> ScaleUpEffectController::Material() const {
    const Engine::MeshRenderer* shell = meshRenderer.Get();
    return shell != nullptr ? shell->GetMaterial() : nullptr;
}

void ScaleUpEffectController::ScaleAndFadeOut(const Engine::Color& color, float scaleFactor) {
    Object().SetLocalScale(Engine::Vector3(scaleFactor));
    if (const auto material = Material()) {
        material->SetMainColor(color);
    }
    StartTask(CRScalingAndFading());
}

Engine::Task ScaleUpEffectController::CRScalingAndFading() {
    const std::shared_ptr<Engine::Material> material = Material();
    float t = 0.0f;
    const Engine::Vector3 startScale = Object().LocalScale();
    const Engine::Vector3 endScale = startScale * endScaleFactor;
    const Engine::Color startColor = material != nullptr ? material->GetMainColor() : Engine::Colors::White;
    const Engine::Color endColor{startColor.r, startColor.g, startColor.b, 0.0f};
    while (t < scalingTime) {
        t += Time().DeltaTime();
        Object().SetLocalScale(Engine::Lerp(startScale, endScale, t / scalingTime));
        if (material != nullptr) {
            material->SetMainColor(Engine::Lerp(startColor, endColor, t / scalingTime));
        }
        co_await Engine::NextFrame();
    }
    // Ready for the next use, left behind where the ball was.
    Object().SetLocalScale(startScale);
    if (material != nullptr) {
        material->SetMainColor(startColor);
    }
    Object().SetParent(nullptr, true);
    Object().SetActive(false);
}

} // namespace Velmora
