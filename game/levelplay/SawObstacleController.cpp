#include "game/levelplay/SawObstacleController.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace Velmora {

void SawObstacleController::OnEnable() {
    FitRedLine();
    StartTask(CRHandlingActions());
}

void SawObstacleController::FitRedLine() {
    if (Engine::GameObject* redLine = redLineTrans.Get()) {
        redLine->SetLocalScale({static_cast<float>(settings.horizontalLength) / 5.0f, 1.0f, 1.0f});
    }
}

Engine::Task SawObstacleController::CRHandlingActions() {
    co_await Engine::NextFrame();

    const float movementSpeed =
        Engine::Random::Range(settings.minSawMovementSpeed, settings.maxSawMovementSpeed);
    const float reach = static_cast<float>(settings.horizontalLength - 1);
    const Engine::Vector3 leftCorner{-reach, 0.0f, 0.0f};
    const Engine::Vector3 rightCorner{reach, 0.0f, 0.0f};
    // The first leg lasts half a full crossing, however far the blade actually is from its corner.
    float movementTime = 4.0f / movementSpeed;

    bool towardsLeft = Engine::Random::Coin();
    const Engine::GameObject* blade = sawObjectTrans.Get();
    if (blade == nullptr) {
        co_return;
    }
    const Engine::Vector3 startLocalPos = blade->LocalPosition();

    Engine::Vector3 from = startLocalPos;
    for (bool firstLeg = true; Object().ActiveInHierarchy(); firstLeg = false) {
        const Engine::Vector3 to = towardsLeft ? leftCorner : rightCorner;
        // The spin follows the direction of travel.
        const float spin = (towardsLeft ? 1.0f : -1.0f) * settings.sawRotatingSpeed;
        // One step per frame; the frame after the blade reaches its corner already starts the
        // next leg. Every leg takes at least one step, so a leg never ends without a wait.
        float t = 0.0f;
        do {
            Engine::GameObject* movingBlade = sawObjectTrans.Get();
            if (movingBlade == nullptr) {
                co_return;
            }
            const float dt = Time().DeltaTime();
            t += dt;
            movingBlade->SetLocalPosition(Engine::Lerp(from, to, t / movementTime));
            movingBlade->SetLocalEulerAngles(movingBlade->LocalEulerAngles() +
                                             Engine::Vector3(0.0f, 0.0f, spin * dt));
            co_await Engine::NextFrame();
        } while (t < movementTime);

        if (firstLeg) {
            movementTime = 8.0f / movementSpeed;
        }
        from = to;
        towardsLeft = !towardsLeft;
    }
}

} // namespace Velmora
