/*
 * Turns the spinner a little each frame for as long as the object stays active, with speed and
 * direction drawn anew on each enabling.
 */
#include "game/levelplay/SpinnerObstacleController.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace Velmora {

void SpinnerObstacleController::OnEnable() {
    StartTask(CRRotating());
}

Engine::Task SpinnerObstacleController::CRRotating() {
    co_await Engine::NextFrame();

    const float rotatingSpeed = Engine::Random::Range(settings.minRotatingSpeed, settings.maxRotatingSpeed);
    const bool isRotateLeft = Engine::Random::Coin();
    const float turnRate = (isRotateLeft ? 1.0f : -1.0f) * rotatingSpeed;
    while (Object().ActiveInHierarchy()) {
        // Looked up again after every wait, as the object may be gone by then.
        Engine::GameObject* spinner = spinnerTrans.Get();
        if (spinner == nullptr) {
            co_return;
        }
        // Scaled by the frame time: at 100 degrees per second, a frame of 0.02 seconds turns it by
        // 2 degrees.
        spinner->SetLocalEulerAngles(spinner->LocalEulerAngles() +
                                     Engine::Vector3(0.0f, turnRate * Time().DeltaTime(), 0.0f));
        co_await Engine::NextFrame();
    }
}

} // namespace Velmora
