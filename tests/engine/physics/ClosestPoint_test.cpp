#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

const Quaternion YawQuarter = glm::angleAxis(glm::radians(90.0f), Vec3::Up);      // x to -z, z to x
const Quaternion PitchQuarter = glm::angleAxis(glm::radians(90.0f), Vec3::Right); // y to z

struct ClosestCase {
    const char* name;
    Collider& (*add)(GameObject&);
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 point;
    Vector3 expected;
};

Collider& Box2(GameObject& o) { return o.AddComponent<BoxCollider>(Vector3{2.0f, 2.0f, 2.0f}); }
Collider& RaisedBox(GameObject& o) { return o.AddComponent<BoxCollider>(Vec3::One, Vector3{0.0f, 1.0f, 0.0f}); }
Collider& Ball(GameObject& o) { return o.AddComponent<SphereCollider>(0.5f); }
Collider& UprightCapsule(GameObject& o) { return o.AddComponent<CapsuleCollider>(0.5f, 3.0f, ShapeAxis::Y); }
Collider& SidewaysCapsule(GameObject& o) { return o.AddComponent<CapsuleCollider>(0.5f, 2.0f, ShapeAxis::X); }
Collider& ForwardCylinder(GameObject& o) { return o.AddComponent<CylinderCollider>(0.5f, 1.0f, ShapeAxis::Z); }
Collider& SawBlade(GameObject& o) { return o.AddComponent<CylinderCollider>(1.0f, 0.2f, ShapeAxis::Y); }

constexpr Vector3 O = Vec3::Zero;
constexpr Vector3 One = Vec3::One;
const float Diagonal = 0.5f / std::sqrt(2.0f);

// Inside points lie at least 0.1 inside, outside points at least 0.06 outside, so that a
// tiny query ball agrees with the geometry despite Bullet's rounded box edges.
const ClosestCase ClosestCases[] = {
    {"BoxOutsideAFace", Box2, O, IdentityRotation, One, {3.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}},
    {"BoxOutsideACorner", Box2, O, IdentityRotation, One, {3.0f, 3.0f, -3.0f}, {1.0f, 1.0f, -1.0f}},
    {"BoxInside", Box2, O, IdentityRotation, One, {0.5f, -0.2f, 0.1f}, {0.5f, -0.2f, 0.1f}},
    // Half extents in the world: 0.5 on x, 0.5 on y, 1 on z; the centre at (10, 1, 0).
    {"TurnedScaledOffsetBoxAlongItsLongSide", RaisedBox, {10.0f, 0.0f, 0.0f}, YawQuarter, {2.0f, 1.0f, 1.0f},
     {10.0f, 1.0f, 5.0f}, {10.0f, 1.0f, 1.0f}},
    {"TurnedScaledOffsetBoxAcross", RaisedBox, {10.0f, 0.0f, 0.0f}, YawQuarter, {2.0f, 1.0f, 1.0f},
     {15.0f, 1.0f, 0.0f}, {10.5f, 1.0f, 0.0f}},
    {"TurnedScaledOffsetBoxInside", RaisedBox, {10.0f, 0.0f, 0.0f}, YawQuarter, {2.0f, 1.0f, 1.0f},
     {10.3f, 1.2f, 0.8f}, {10.3f, 1.2f, 0.8f}},
    {"SphereScaledByItsLargestAxis", Ball, O, IdentityRotation, {1.0f, 3.0f, 2.0f}, {0.0f, 0.0f, 5.0f},
     {0.0f, 0.0f, 1.5f}},
    {"SphereInside", Ball, O, IdentityRotation, {1.0f, 3.0f, 2.0f}, {0.3f, 1.3f, 0.3f}, {0.3f, 1.3f, 0.3f}},
    {"CapsuleBeyondItsEnd", UprightCapsule, O, IdentityRotation, One, {0.0f, 5.0f, 0.0f}, {0.0f, 1.5f, 0.0f}},
    {"CapsuleBesideItsMiddle", UprightCapsule, O, IdentityRotation, One, {2.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    {"CapsuleOutsideACapInsideItsBounds", UprightCapsule, O, IdentityRotation, One, {0.4f, 1.4f, 0.0f},
     {Diagonal, 1.0f + Diagonal, 0.0f}},
    {"CapsuleInsideACap", UprightCapsule, O, IdentityRotation, One, {0.0f, 1.3f, 0.1f}, {0.0f, 1.3f, 0.1f}},
    {"CapsuleAlongXStretchedByXScale", SidewaysCapsule, O, IdentityRotation, {2.0f, 1.0f, 1.0f}, {5.0f, 0.0f, 0.0f},
     {2.0f, 0.0f, 0.0f}},
    {"CylinderBeyondItsRim", ForwardCylinder, O, IdentityRotation, One, {3.0f, 4.0f, 3.0f}, {0.3f, 0.4f, 0.5f}},
    {"CylinderBesideItsSide", ForwardCylinder, O, IdentityRotation, One, {3.0f, 0.0f, 0.2f}, {0.5f, 0.0f, 0.2f}},
    {"CylinderOutsideItsRoundInsideItsBounds", ForwardCylinder, O, IdentityRotation, One, {0.4f, 0.4f, 0.0f},
     {Diagonal, Diagonal, 0.0f}},
    {"CylinderInside", ForwardCylinder, O, IdentityRotation, One, {0.2f, -0.2f, 0.4f}, {0.2f, -0.2f, 0.4f}},
    {"SawBladeStoodUpFacingForward", SawBlade, O, PitchQuarter, One, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.1f}},
    {"SawBladeStoodUpAtItsEdge", SawBlade, O, PitchQuarter, One, {0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
};

class ClosestPoint : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoint, IsOnTheShapeOrThePointItselfAndAgreesWithQueries) {
    const ClosestCase& c = GetParam();
    GameObject& object = Place("Shape", c.position);
    object.SetRotation(c.rotation);
    object.SetLocalScale(c.scale);
    Collider& collider = c.add(object);

    const Vector3 closest = collider.ClosestPoint(c.point);
    EXPECT_NEAR(closest.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(closest.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(closest.z, c.expected.z, 1e-4f);

    const bool inside = glm::length(c.point - c.expected) < 1e-4f;
    EXPECT_EQ(At(c.point).size(), inside ? 1u : 0u) << "the physics shape disagrees with the geometry";
}

INSTANTIATE_TEST_SUITE_P(Physics, ClosestPoint, ::testing::ValuesIn(ClosestCases), CaseName{});

} // namespace
} // namespace Engine::Testing
