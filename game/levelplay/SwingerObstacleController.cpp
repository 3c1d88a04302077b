#include "game/levelplay/SwingerObstacleController.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <cmath>

namespace Velmora {

void SwingerObstacleController::Awake() {
    // The rest is the rotation the swinger was made with, taken once: a pooled tile comes back
    // with its hammer wherever the last swing left it, and that must not become its rest.
    if (const Engine::GameObject* swinger = swingerTrans.Get()) {
        startQuaternion = swinger->LocalRotation();
    }
}

void SwingerObstacleController::OnEnable() {
    direction = Engine::Random::Coin() ? 1.0f : -1.0f;
    swingingSpeed = Engine::Random::Range(settings.minSwingingSpeed, settings.maxSwingingSpeed);
}

void SwingerObstacleController::Update() {
    Engine::GameObject* swinger = swingerTrans.Get();
    if (swinger == nullptr) {
        return;
    }
    const double phase = Time().Time() * static_cast<double>(swingingSpeed);
    Engine::Quaternion swing = startQuaternion;
    swing.z += direction * settings.swingingFactor * static_cast<float>(std::sin(phase));
    swinger->SetLocalRotation(glm::normalize(swing));
}

} // namespace Velmora
