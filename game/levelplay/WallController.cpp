/*
 * Smashes a brick wall in stages: the bricks are freed at once, pushed by a task after the next
 * physics step, then polled until none is both switched on and awake.
 */
#include "game/levelplay/WallController.h"

namespace Velmora {

void WallController::HandleExplosion(const Engine::GameObject& collidedBrick) {
    for (const Engine::Ref<Engine::Rigidbody>& brick : brickRigidbodies) {
        if (brick) {
            brick->SetIsKinematic(false);
        }
    }
    // The position is passed by value because the task outlives this call and the reference to the
    // brick.
    StartTask(CRHandlingExplosion(collidedBrick.Position()));
}

Engine::Task WallController::CRHandlingExplosion(Engine::Vector3 explosionPos) {
    // The freed bricks join the simulation in the next step; the push comes in the one after.
    co_await Engine::WaitForPhysicsStep();
    for (const Engine::Ref<Engine::Rigidbody>& brick : brickRigidbodies) {
        if (brick) {
            brick->AddExplosionForce(explosionForce, explosionPos, explosionRadius, explosionUpwardsModifier);
        }
    }
    do {
        co_await Engine::WaitForSeconds(fallenOffCheckSeconds);
    } while (SettleFreedBricks());
}

bool WallController::SettleFreedBricks() {
    bool anyAwake = false;
    for (const Engine::Ref<Engine::Rigidbody>& brick : brickRigidbodies) {
        // Bricks already off or asleep do not keep the polling going; one switched off below does
        // not either.
        if (!brick || !brick->Object().ActiveInHierarchy() || brick->IsSleeping()) {
            continue;
        }
        if (brick->Object().Position().y < fallenOffBelowY) {
            brick->Object().SetActive(false);
        } else {
            anyAwake = true;
        }
    }
    return anyAwake;
}

} // namespace Velmora
