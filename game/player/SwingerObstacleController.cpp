/*
 * Swings one part around its resting rotation on a sine of the running clock, with direction and
 * speed drawn afresh at each enabling.
 */
#include "game/player/SwingerObstacleController.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <cmath>

namespace Velmora {

void SwingerObstacleController::OnEnable() {
    direction = Engine::Random::Coin() ? 1.0f : -1.0f;
    // Whatever rotation the swinging part was left in is its rest from now on.
    if (const Engine::GameObject* swinger = swingerTrans.Get()) {
        startQuaternion = swinger->LocalRotation();
    }
    swingingSpeed = Engine::Random::Range(settings.minSwingingSpeed, settings.maxSwingingSpeed);
}

void SwingerObstacleController::Update() {
    Engine::GameObject* swinger = swingerTrans.Get();
    if (swinger == nullptr) {
        return;
    }
    const double phase = Time().Time() * static_cast<double>(swingingSpeed);
    Engine::Quaternion swing = startQuaternion;
    // The offset goes into the quaternion's z, which is not an angle, so normalize has to restore
    // unit length: from an identity rest, an offset of 0.5 turns the part about 53 degrees.
    swing.z += direction * settings.swingingFactor * static_cast<float>(std::sin(phase));
    swinger->SetLocalRotation(glm::normalize(swing));
}

} // namespace Velmora
