/*
 * Each frame a ball searches for the player within the sphere of its visible mesh, and on contact
 * makes the player grow or shrink and then deactivates itself. Both kinds use the same search and
 * differ in how they react to a hit. A ball the player has left far enough behind is deactivated
 * as well, with or without contact.
 */
#include "game/levelplay/BallController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/levelplay/TrackDistance.h"
#include "game/player/EffectManager.h"
#include "game/player/PlayerController.h"

namespace Velmora {
namespace {

// Balls left this far behind the player go back to the pool.
constexpr float recycleDistance = 10.0f;

} // namespace

template <class Derived>
const std::vector<Engine::Collider*>& BallController<Derived>::FindPlayer() {
    // Cleared before the mesh check, so a ball without a mesh reports no contact instead of the
    // previous result.
    found.clear();
    if (const Engine::MeshRenderer* renderer = meshRenderer.Get()) {
        const float radius = renderer->WorldBounds().Extents().x;
        Engine::Physics::OverlapSphere(renderer->Object().Position(), radius, playerLayerMask, found);
    }
    return found;
}

void BuilderBallController::Update() {
    if (!FindPlayer().empty()) {
        if (PlayerController* player = PlayerController::Instance()) {
            player->OnPlayerScaleUp();
        }
        Object().SetActive(false);
    }
    if (IsBehindPlayer(Object(), recycleDistance)) {
        Object().SetActive(false);
    }
}

void DestroyerBallController::Update() {
    if (const auto& touching = FindPlayer(); !touching.empty()) {
        // Not null here: FindPlayer can return a collider only when the mesh renderer exists.
        const Engine::MeshRenderer* renderer = meshRenderer.Get();
        const Engine::Color color =
            renderer->GetMaterial() ? renderer->GetMaterial()->GetMainColor() : Engine::Colors::White;
        const Engine::Vector3 hit = touching.front()->ClosestPoint(Object().Position());
        if (EffectManager* effects = EffectManager::Instance()) {
            effects->PlayScaleDownEffect(color, hit);
        }
        if (PlayerController* player = PlayerController::Instance()) {
            player->OnPlayerScaleDown(true);
        }
        Object().SetActive(false);
    }
    if (IsBehindPlayer(Object(), recycleDistance)) {
        Object().SetActive(false);
    }
}

// The header only declares FindPlayer, so both versions are instantiated here, where its body is
// visible.
template class BallController<BuilderBallController>;
template class BallController<DestroyerBallController>;

} // namespace Velmora
