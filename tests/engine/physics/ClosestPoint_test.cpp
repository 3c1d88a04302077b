#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

// Where the collider's object stands.
struct Pose {
    Vector3 position = Vec3::Zero;
    Quaternion rotation = IdentityRotation;
    Vector3 scale = Vec3::One;
};

const Pose Plain;
const Pose StretchedBall{Vec3::Zero, IdentityRotation, {1.0f, 3.0f, 2.0f}};
const Pose StretchedAlongX{Vec3::Zero, IdentityRotation, {2.0f, 1.0f, 1.0f}};
// Turned a quarter about y (x to -z, z to x) and stretched along its own x.
const Pose TurnedStretched{
    {10.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), Vec3::Up), {2.0f, 1.0f, 1.0f}};
// Stood up: a quarter about x takes y to z.
const Pose StoodUp{Vec3::Zero, glm::angleAxis(glm::radians(90.0f), Vec3::Right), Vec3::One};

using AddCollider = Collider& (*)(GameObject&);

struct ClosestCase {
    const char* name;
    AddCollider add;
    const Pose& pose;
    Vector3 point;
    Vector3 expected;
};

Collider& Box2(GameObject& o) {
    return o.AddComponent<BoxCollider>(Vector3{2.0f, 2.0f, 2.0f});
}
// Its centre 1 above the object's origin.
Collider& RaisedBox(GameObject& o) {
    return o.AddComponent<BoxCollider>(Vec3::One, Vector3{0.0f, 1.0f, 0.0f});
}
Collider& Ball(GameObject& o) {
    return o.AddComponent<SphereCollider>(0.5f);
}
Collider& UprightCapsule(GameObject& o) {
    return o.AddComponent<CapsuleCollider>(0.5f, 3.0f, ShapeAxis::Y);
}
Collider& SidewaysCapsule(GameObject& o) {
    return o.AddComponent<CapsuleCollider>(0.5f, 2.0f, ShapeAxis::X);
}
Collider& ForwardCylinder(GameObject& o) {
    return o.AddComponent<CylinderCollider>(0.5f, 1.0f, ShapeAxis::Z);
}
Collider& SawBlade(GameObject& o) {
    return o.AddComponent<CylinderCollider>(1.0f, 0.2f, ShapeAxis::Y);
}

const float D = 0.5f / std::sqrt(2.0f); // half a unit along a diagonal

// Inside points lie at least 0.1 inside, outside points at least 0.06 outside, so that the
// tiny query shapes agree with the geometry despite Bullet's rounded box and cylinder edges.
// clang-format off
const ClosestCase ClosestCases[] = {
    {"BoxOutsideAFace", Box2, Plain, {3.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}},
    {"BoxOutsideACorner", Box2, Plain, {3.0f, 3.0f, -3.0f}, {1.0f, 1.0f, -1.0f}},
    {"BoxInside", Box2, Plain, {0.5f, -0.2f, 0.1f}, {0.5f, -0.2f, 0.1f}},
    // Half extents in the world: 0.5 on x, 0.5 on y, 1 on z; the centre at (10, 1, 0).
    {"TurnedBoxAlongItsLongSide", RaisedBox, TurnedStretched, {10.0f, 1.0f, 5.0f}, {10.0f, 1.0f, 1.0f}},
    {"TurnedBoxAcross", RaisedBox, TurnedStretched, {15.0f, 1.0f, 0.0f}, {10.5f, 1.0f, 0.0f}},
    {"TurnedBoxInside", RaisedBox, TurnedStretched, {10.3f, 1.2f, 0.8f}, {10.3f, 1.2f, 0.8f}},
    {"SphereScaledByItsLargestAxis", Ball, StretchedBall, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.5f}},
    {"SphereInside", Ball, StretchedBall, {0.3f, 1.3f, 0.3f}, {0.3f, 1.3f, 0.3f}},
    {"CapsuleBeyondItsEnd", UprightCapsule, Plain, {0.0f, 5.0f, 0.0f}, {0.0f, 1.5f, 0.0f}},
    {"CapsuleBesideItsMiddle", UprightCapsule, Plain, {2.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    {"CapsuleOutsideACapInItsBounds", UprightCapsule, Plain, {0.4f, 1.4f, 0.0f}, {D, 1.0f + D, 0.0f}},
    {"CapsuleInsideACap", UprightCapsule, Plain, {0.0f, 1.3f, 0.1f}, {0.0f, 1.3f, 0.1f}},
    {"StretchedCapsuleAlongX", SidewaysCapsule, StretchedAlongX, {5.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
    {"CylinderBeyondItsRim", ForwardCylinder, Plain, {3.0f, 4.0f, 3.0f}, {0.3f, 0.4f, 0.5f}},
    {"CylinderBesideItsSide", ForwardCylinder, Plain, {3.0f, 0.0f, 0.2f}, {0.5f, 0.0f, 0.2f}},
    {"CylinderOutsideTheRoundInItsBounds", ForwardCylinder, Plain, {0.4f, 0.4f, 0.0f}, {D, D, 0.0f}},
    {"CylinderInside", ForwardCylinder, Plain, {0.2f, -0.2f, 0.4f}, {0.2f, -0.2f, 0.4f}},
    {"SawBladeStoodUpFacingForward", SawBlade, StoodUp, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.1f}},
    {"SawBladeStoodUpAtItsEdge", SawBlade, StoodUp, {0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
};
// clang-format on

class ClosestPoint : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoint, IsOnTheShapeOrThePointItselfAndQueriesAgree) {
    const ClosestCase& c = GetParam();
    GameObject& object = Place("Shape", c.pose.position);
    object.SetRotation(c.pose.rotation);
    object.SetLocalScale(c.pose.scale);
    Collider& collider = c.add(object);

    const Vector3 closest = collider.ClosestPoint(c.point);
    EXPECT_NEAR(closest.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(closest.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(closest.z, c.expected.z, 1e-4f);

    // Box queries go through Bullet's own shapes.
    const bool inside = glm::length(c.point - c.expected) < 1e-4f;
    std::vector<Collider*> found;
    Physics::OverlapBox(c.point, Vector3(0.001f), IdentityRotation, LayerMask::Everything, found);
    EXPECT_EQ(found.size(), inside ? 1u : 0u) << "the physics shape disagrees with the geometry";
    EXPECT_EQ(At(c.point).size(), inside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, ClosestPoint, ::testing::ValuesIn(ClosestCases), CaseName{});

} // namespace
} // namespace Engine::Testing
