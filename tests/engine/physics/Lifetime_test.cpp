/*
 * Follows colliders and bodies through destruction, switching off, copying and the loss of their
 * world, and checks what a query or a body still reports afterwards. The tests change an object's
 * life state first and then look through At, whose tiny ball acts as a point probe, or at the
 * body's velocity. Where physics steps are run, they either build up motion to be lost or kept, or
 * show that the world still works after a removal.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifetimeTest = PhysicsTest;

TEST_F(LifetimeTest, DestroyedObjectsLeaveTheWorld) {
    GameObject& crate = Place("Crate", Vec3::Zero);
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>().SetIsKinematic(true);
    Place("Wall", {3.0f, 0.0f, 0.0f}).AddComponent<BoxCollider>();
    runtime.DestroyImmediate(crate);
    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    // The wall must still be found after a step taken without the crate, so the removal took out
    // one object and left its neighbour usable.
    StepPhysics();
    EXPECT_EQ(At({3.0f, 0.0f, 0.0f}).size(), 1u);
}

TEST_F(LifetimeTest, SwitchedOffPiecesComeBackWhereTheyAreNow) {
    GameObject& piece = Place("Piece", Vec3::Zero);
    BoxCollider& box = piece.AddComponent<BoxCollider>();
    for (float z : {10.0f, 20.0f, 30.0f}) {
        piece.SetActive(false);
        piece.SetPosition({0.0f, 0.0f, z});
        EXPECT_THAT(At({0.0f, 0.0f, z}), IsEmpty());
        piece.SetActive(true);
        EXPECT_THAT(At({0.0f, 0.0f, z}), ElementsAre(&box));
        // The place of the round before is empty again; in the first round that is the starting
        // point, z 0.
        EXPECT_THAT(At({0.0f, 0.0f, z - 10.0f}), IsEmpty());
    }
}

TEST_F(LifetimeTest, ABodySwitchedOnAgainStartsAtRest) {
    GameObject& object = Place("Crate", {0.0f, 10.0f, 0.0f});
    object.AddComponent<BoxCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    // Ten steps of falling give the body a speed, so the zero below can only come from switching
    // it off and on.
    StepPhysics(10);
    EXPECT_LT(body.Velocity().y, 0.0f);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(body.Velocity(), Vec3::Zero);
}

TEST_F(LifetimeTest, CopiesHaveTheirOwnBulletObjects) {
    GameObject& original = Place("Original", {0.0f, 10.0f, 0.0f});
    original.AddComponent<BoxCollider>(Vector3{1.0f, 2.0f, 1.0f}).SetIsTrigger(true);
    original.AddComponent<Rigidbody>().SetMass(3.0f);

    GameObject& copy = runtime.Instantiate(original, {5.0f, 10.0f, 0.0f}, IdentityRotation);
    auto* copiedBox = copy.GetComponent<BoxCollider>();
    auto* copiedBody = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copiedBox, nullptr);
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_EQ(copiedBox->Size(), (Vector3{1.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(copiedBox->IsTrigger());
    EXPECT_EQ(copiedBody->Mass(), 3.0f);
    EXPECT_EQ(copiedBody->AttachedCollider(), copiedBox);

    // Neither change may reach the copy: with a shared Bullet body it would stop falling or
    // vanish.
    original.GetComponent<Rigidbody>()->SetIsKinematic(true);
    runtime.DestroyImmediate(original);
    StepPhysics(10);
    EXPECT_LT(copy.Position().y, 10.0f);
    EXPECT_EQ(At({5.0f, copy.Position().y, 0.0f}).size(), 1u);
    EXPECT_THAT(At({0.0f, 10.0f, 0.0f}), IsEmpty());
}

TEST_F(LifetimeTest, TheWorldMayGoFirst) {
    auto early = std::make_unique<PhysicsWorld>();
    runtime.AddSystem(*early);
    const auto earlyInstalled = Physics::Use(*early);
    // Kept as a number because the pointer is no longer valid to use once the world is gone.
    const auto earlyAt = reinterpret_cast<std::uintptr_t>(early.get());
    GameObject& crate = Place("Crate", {0.0f, 5.0f, 0.0f});
    crate.AddComponent<SphereCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    StepPhysics();

    // The runtime was handed this world by reference, so it has to let go before the world is
    // destroyed.
    runtime.RemoveSystem(*early);
    early.reset();
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(&Physics::Current()), earlyAt);
    EXPECT_THAT(At({0.0f, crate.Position().y, 0.0f}), IsEmpty());
    EXPECT_EQ(body.Velocity(), Vec3::Zero);
    body.AddForce(Vec3::Up);
    crate.SetActive(false); // nothing to leave any more
    runtime.DestroyImmediate(crate);
}

} // namespace
} // namespace Engine::Testing
