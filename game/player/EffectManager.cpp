#include "game/player/EffectManager.h"

#include "engine/core/EventLog.h"
#include "game/common/Singleton.h"

namespace Velmora {
namespace {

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
}

void EffectManager::PlayScaleUpEffect(const Engine::Color& color, const Engine::Vector3& localPos) {
    LogEffect("scale_up", color, localPos);
}

} // namespace Velmora
