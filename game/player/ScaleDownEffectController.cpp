/*
 * Runs one shrink burst: places the object, colours and plays its particles, then switches it off
 * after effectDuration, which lets the pool hand it out again.
 */
#include "game/player/ScaleDownEffectController.h"

#include "engine/core/GameObject.h"

namespace Velmora {

void ScaleDownEffectController::PlayEffect(const Engine::Color& color, const Engine::Vector3& pos) {
    Object().SetPosition(pos);
    StartTask(CRPlayEffectAndDisable(color));
}

Engine::Task ScaleDownEffectController::CRPlayEffectAndDisable(Engine::Color color) {
    // A reused instance may still hold its last colour, so it is set before Play.
    if (Engine::ParticleSystem* debris = debrisParticleSystem.Get()) {
        debris->SetStartColor(color);
        debris->SetTrailColorOverLifetime(color);
        debris->SetTrailColorOverTrail(color);
    }
    if (Engine::ParticleSystem* main = mainParticleSystem.Get()) {
        main->Play();
    }
    co_await Engine::WaitForSeconds(effectDuration);
    Object().SetActive(false);
}

} // namespace Velmora
