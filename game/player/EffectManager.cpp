/*
 * Turns a request for an effect into a pooled instance that is placed, switched on and started.
 * Both paths log the request first and return quietly if the pool gives no instance, so a logged
 * effect was not necessarily shown.
 */
#include "game/player/EffectManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/Singleton.h"
#include "game/player/PlayerController.h"

namespace Velmora {
namespace {

// Where a new grow shell is made, before it is put on the ball.
constexpr Engine::Vector3 scaleUpSpawnPosition{1.0f, 1.0f, 1.0f};

void LogEffect(const char* kind, const Engine::Color& color, const Engine::Vector3& pos) {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("effect", {{"kind", kind},
                                          {"color", {color.r, color.g, color.b, color.a}},
                                          {"position", {pos.x, pos.y, pos.z}}});
    }
}

} // namespace

void EffectManager::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
}

void EffectManager::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
}

void EffectManager::PlayScaleDownEffect(const Engine::Color& color, const Engine::Vector3& pos) {
    LogEffect("scale_down", color, pos);
    ScaleDownEffectController* effect =
        scaleDownEffects.Take(GetRuntime(), templates.scaleDownEffectControllerTemplate.Get(), pos);
    if (effect == nullptr) {
        return;
    }
    // A reused instance was switched off by its own task at the end of its last run.
    effect->Object().SetActive(true);
    effect->PlayEffect(color, pos);
}

void EffectManager::PlayScaleUpEffect(const Engine::Color& color, const Engine::Vector3& localPos) {
    LogEffect("scale_up", color, localPos);
    // Checked before taking from the pool, so no shell is taken when there is no ball to carry it.
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        return;
    }
    ScaleUpEffectController* effect = scaleUpEffects.Take(
        GetRuntime(), templates.scaleUpEffectControllerTemplate.Get(), scaleUpSpawnPosition);
    if (effect == nullptr) {
        return;
    }
    Engine::GameObject& shell = effect->Object();
    shell.SetActive(true);
    shell.SetParent(&player->Object(), true);
    // Must follow SetParent, because localPos is measured from the player's object; it replaces
    // the spawn position.
    shell.SetLocalPosition(localPos);
    // OnPlayerScaleUp grows the mesh before asking for the shell, so a step from 1.3 passes 1.4
    // here.
    effect->ScaleAndFadeOut(color, player->MeshScale());
}

} // namespace Velmora
