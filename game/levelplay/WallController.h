#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levelplay/BrickFlight.h"
#include "game/player/BrickWall.h"

#include <optional>
#include <vector>

namespace Velmora {

// The flat top of a piece of track, over x from low.x to high.x and z from low.y to high.y.
struct FloorTop {
    Engine::Vector2 low{0.0f};
    Engine::Vector2 high{0.0f};
    float height = 0.0f;
};

// One brick wall at the end of the track: bricks held in place until the player's ball
// first touches one, then blown apart from that brick; and the first-wall trigger.
class WallController : public Engine::Behaviour<WallController>, public BrickWall {
public:
    WallController() = default;
    explicit WallController(Engine::Ref<Engine::GameObject> firstWall,
                            std::vector<Engine::Ref<Engine::Rigidbody>> bricks = {},
                            const BrickFlightSettings& flight = {})
        : firstWallTrans(firstWall), brickRigidbodies(std::move(bricks)), flightSettings(flight) {}

    void ActiveFirstWall(bool active) override {
        if (Engine::GameObject* trigger = firstWallTrans.Get()) {
            trigger->SetActive(active);
        }
    }
    Engine::GameObject* FirstWallTrans() const { return firstWallTrans.Get(); }
    const std::vector<Engine::Ref<Engine::Rigidbody>>& BrickRigidbodies() const { return brickRigidbodies; }

    // The bricks fly one physics step later. They leave the physics world (their bodies and
    // colliders): the wall flies them itself (see BrickBody), a physics step at a time, until
    // each has come to rest on the track, has fallen out of the camera's view behind it, or,
    // having flown off the track, is switched off well below it. So freed bricks cost a
    // little arithmetic while they fly in view and nothing after.
    void HandleExplosion(const Engine::GameObject& collidedBrick) override;

    // The freed bricks' motion, one for each of BrickRigidbodies in its order; empty until
    // the wall bursts.
    const std::vector<BrickBody>& FreedBricks() const { return freedBricks; }

private:
    static constexpr float explosionForce = 3000.0f;
    static constexpr float explosionRadius = 10.0f;
    static constexpr float explosionUpwardsModifier = 3.0f;
    // A freed brick this far below the track has flown off it and would fall for ever.
    static constexpr float fallenOffBelowY = -20.0f;
    // A freed brick wholly this far behind the camera is out of its view for good: the camera
    // only goes forward with the ball, faster than bricks fly, and looks ahead and down.
    static constexpr float outOfViewBehindCamera = 2.0f;

    Engine::Task CRHandlingExplosion(Engine::Vector3 explosionPos);
    // One step of every freed brick still moving; true while any is.
    bool FlyFreedBricks(float seconds);
    // The height of the track under the brick's centre, if it lies there and the brick could
    // touch it; the piece is found by a query and kept until the brick leaves it.
    std::optional<float> FloorUnder(size_t brick);

    Engine::Ref<Engine::GameObject> firstWallTrans;
    std::vector<Engine::Ref<Engine::Rigidbody>> brickRigidbodies;
    BrickFlightSettings flightSettings;
    std::vector<BrickBody> freedBricks;
    std::vector<std::optional<FloorTop>> freedBrickFloors; // the piece each last lay over
    std::vector<Engine::Collider*> floorsFound;            // query scratch
    float floorLevel = 0.0f;                               // the height the wall stood on
};

} // namespace Velmora
