#include "game/levelplay/WallController.h"

namespace Velmora {

void WallController::HandleExplosion(const Engine::GameObject& collidedBrick) {
    for (const Engine::Ref<Engine::Rigidbody>& brick : brickRigidbodies) {
        if (brick) {
            brick->SetIsKinematic(false);
        }
    }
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
}

} // namespace Velmora
