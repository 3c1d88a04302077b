#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/BrickWall.h"

#include <vector>

namespace Velmora {

// One brick wall at the end of the track: bricks held in place until the player's ball
// first touches one, then blown apart from that brick; and the first-wall trigger.
class WallController : public Engine::Behaviour<WallController>, public BrickWall {
public:
    WallController() = default;
    explicit WallController(Engine::Ref<Engine::GameObject> firstWall,
                            std::vector<Engine::Ref<Engine::Rigidbody>> bricks = {})
        : firstWallTrans(firstWall), brickRigidbodies(std::move(bricks)) {}

    void ActiveFirstWall(bool active) override {
        if (Engine::GameObject* trigger = firstWallTrans.Get()) {
            trigger->SetActive(active);
        }
    }
    Engine::GameObject* FirstWallTrans() const { return firstWallTrans.Get(); }
    const std::vector<Engine::Ref<Engine::Rigidbody>>& BrickRigidbodies() const { return brickRigidbodies; }

    // The bricks fly one physics step later. Those that come to rest on the track sleep (the
    // physics stops moving them); those that fly off it are switched off once well below it,
    // so that freed bricks stop costing anything soon after the wall is smashed.
    void HandleExplosion(const Engine::GameObject& collidedBrick) override;

private:
    static constexpr float explosionForce = 3000.0f;
    static constexpr float explosionRadius = 10.0f;
    static constexpr float explosionUpwardsModifier = 3.0f;
    // A freed brick this far below the track has flown off it and would fall for ever.
    static constexpr float fallenOffBelowY = -20.0f;
    static constexpr float fallenOffCheckSeconds = 0.5f;

    Engine::Task CRHandlingExplosion(Engine::Vector3 explosionPos);
    // Switches off the bricks that have fallen off the track; true while any brick is still
    // awake in the simulation.
    bool SettleFreedBricks();

    Engine::Ref<Engine::GameObject> firstWallTrans;
    std::vector<Engine::Ref<Engine::Rigidbody>> brickRigidbodies;
};

} // namespace Velmora
