#include "game/levelplay/WallController.h"

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ExplosionForce.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/common/Layers.h"

#include <limits>

namespace Velmora {
namespace {

// The top of a floor piece, from its shape's closest points to far beyond its corners: the
// pieces lie flat along the track's axes.
FloorTop TopOf(const Engine::Collider& floor, float above) {
    constexpr float far = 1e6f;
    const Engine::Vector3 low = floor.ClosestPoint({-far, above, -far});
    const Engine::Vector3 high = floor.ClosestPoint({far, above, far});
    return {{low.x, low.z}, {high.x, high.z}, high.y};
}

// The height of the top under the point, if the top lies under it.
std::optional<float> HeightUnder(const FloorTop& top, const Engine::Vector3& point) {
    const bool over =
        point.x >= top.low.x && point.x <= top.high.x && point.z >= top.low.y && point.z <= top.high.y;
    if (!over || point.y < top.height) {
        return std::nullopt;
    }
    return top.height;
}

// A freed brick's collider leaves the physics world, which would otherwise move it in its
// broadphase every step the brick flies and look at it in every later one. The ball has paid
// for the wall and passes through its bricks.
void SwitchOffCollider(Engine::GameObject& brick) {
    if (auto* collider = brick.GetComponent<Engine::Collider>()) {
        collider->SetEnabled(false);
    }
}

BrickBody StillBrick(const Engine::Rigidbody& rigidbody) {
    const Engine::GameObject& brick = rigidbody.Object();
    const auto* box = brick.GetComponent<Engine::BoxCollider>();
    BrickBody body;
    body.position = brick.Position(); // the brick's box sits on its origin
    const Engine::Vector3 size = box != nullptr ? box->Size() : Engine::Vec3::One;
    body.rotation = brick.Rotation();
    body.halfExtents = 0.5f * size * glm::abs(brick.LossyScale());
    body.mass = rigidbody.Mass();
    return body;
}

} // namespace

void WallController::HandleExplosion(const Engine::GameObject& collidedBrick) {
    freedBricks.clear();
    freedBrickFloors.assign(brickRigidbodies.size(), std::nullopt);
    floorLevel = Object().Position().y;
    for (const Engine::Ref<Engine::Rigidbody>& brick : brickRigidbodies) {
        BrickBody body;
        if (brick) {
            body = StillBrick(*brick);
            // Out of the physics world's simulation before it turns dynamic there.
            brick->SetEnabled(false);
            brick->SetIsKinematic(false);
            SwitchOffCollider(brick->Object());
        } else {
            body.resting = true;
        }
        freedBricks.push_back(body);
    }
    StartTask(CRHandlingExplosion(collidedBrick.Position()));
}

Engine::Task WallController::CRHandlingExplosion(Engine::Vector3 explosionPos) {
    // The freed bricks stand a physics step; the push acts during the one after, as a force.
    co_await Engine::WaitForPhysicsStep();
    co_await Engine::WaitForPhysicsStep();
    const float step = Time().FixedDeltaTime();
    const Engine::Explosion explosion{explosionForce, explosionPos, explosionRadius,
                                      explosionUpwardsModifier};
    for (size_t i = 0; i < brickRigidbodies.size(); ++i) {
        const Engine::Rigidbody* brick = brickRigidbodies[i].Get();
        const auto* collider = brick != nullptr ? brick->Object().GetComponent<Engine::Collider>() : nullptr;
        if (collider == nullptr) {
            continue;
        }
        const Engine::Vector3 nearest = collider->ClosestPoint(explosionPos);
        Push(freedBricks[i], Engine::ExplosionForce(explosion, nearest, freedBricks[i].position), nearest,
             step, flightSettings);
    }
    while (FlyFreedBricks(step)) {
        co_await Engine::WaitForPhysicsStep();
    }
}

bool WallController::FlyFreedBricks(float seconds) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const float unseenBelowZ = camera != nullptr ? camera->Object().Position().z - outOfViewBehindCamera
                                                 : -std::numeric_limits<float>::infinity();
    bool anyMoving = false;
    for (size_t i = 0; i < freedBricks.size(); ++i) {
        BrickBody& body = freedBricks[i];
        Engine::Rigidbody* brick = brickRigidbodies[i].Get();
        if (body.resting || brick == nullptr || !brick->Object().ActiveInHierarchy()) {
            continue;
        }
        if (body.position.z + glm::length(body.halfExtents) < unseenBelowZ) {
            body.resting = true; // out of view for good: it is left where it is
            continue;
        }
        Fly(body, FloorUnder(i), seconds, flightSettings);
        Engine::GameObject& object = brick->Object();
        if (body.position.y < fallenOffBelowY) {
            object.SetActive(false);
            continue;
        }
        object.SetPosition(body.position);
        object.SetRotation(body.rotation);
        anyMoving = anyMoving || !body.resting;
    }
    return anyMoving;
}

std::optional<float> WallController::FloorUnder(size_t brick) {
    const BrickBody& body = freedBricks[brick];
    if (const std::optional<FloorTop>& last = freedBrickFloors[brick]) {
        if (const std::optional<float> height = HeightUnder(*last, body.position)) {
            return height;
        }
    }
    freedBrickFloors[brick].reset();
    // Over the track a falling brick's lowest corner reaches it once its centre is this close.
    const float reach = glm::length(body.halfExtents);
    if (body.position.y < floorLevel || body.position.y > floorLevel + reach) {
        return std::nullopt; // fallen past the track's edge, or too high to touch it
    }
    Engine::Physics::OverlapSphere({body.position.x, floorLevel - 0.05f, body.position.z}, 0.01f,
                                   Layers::Mask(Layers::Track), floorsFound);
    for (const Engine::Collider* floor : floorsFound) {
        const FloorTop top = TopOf(*floor, floorLevel + reach);
        if (const std::optional<float> height = HeightUnder(top, body.position)) {
            freedBrickFloors[brick] = top;
            return height;
        }
    }
    return std::nullopt;
}

} // namespace Velmora
