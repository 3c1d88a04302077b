/*
 * Checks how bodies move their objects: falling, landing, stacking, being held kinematic, taking
 * forces and pairing with a collider. Tests about exact motion count physics steps with
 * StepPhysics and compare with the integration formula. Those that wait for things to settle run
 * frames with Step and allow a tolerance. Heights are read from the object, not the body, so they
 * also show that the simulation's result is written back.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RigidbodyTest : public PhysicsTest {
protected:
    // A floor whose top is at y = 0.
    BoxCollider& Floor() {
        // The box is centred on its object and 1 high, so half of it lies above y = -0.5.
        return Place("Floor", {0.0f, -0.5f, 0.0f}).AddComponent<BoxCollider>(Vector3{20.0f, 1.0f, 20.0f});
    }
    // A unit box with a body.
    Rigidbody& Crate(std::string name, const Vector3& position) {
        GameObject& object = Place(std::move(name), position);
        object.AddComponent<BoxCollider>();
        return object.AddComponent<Rigidbody>();
    }
    static float Height(const Rigidbody& body) { return body.Object().Position().y; }
};

TEST_F(RigidbodyTest, FallsOneStepOfTheFixedTimeAtATime) {
    Rigidbody& crate = Crate("Crate", {0.0f, 10.0f, 0.0f});
    StepPhysics(10);
    // Bullet integrates velocity first, then position: after n steps of dt the drop is
    // g dt² n (n + 1) / 2 and the speed g dt n.
    const float dt = runtime.GetClock().FixedDeltaTime();
    // For n = 10 the sum n (n + 1) / 2 is 55.
    EXPECT_NEAR(Height(crate), 10.0f - 9.81f * dt * dt * 55.0f, 1e-4f);
    EXPECT_NEAR(crate.Velocity().y, -9.81f * dt * 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, LandsOnAStaticFloorAndRestsOnIt) {
    Floor();
    Rigidbody& crate = Crate("Crate", {0.0f, 3.0f, 0.0f});
    Step(60 * 3);
    // Half the crate's height above the floor's top; the tolerance leaves room for the solver's
    // contact margin.
    EXPECT_NEAR(Height(crate), 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(crate.Velocity()), 0.0f, 0.05f);
    EXPECT_THAT(At({0.0f, 0.5f, 0.0f}), ElementsAre(crate.AttachedCollider()));
}

TEST_F(RigidbodyTest, BodiesStackOnEachOther) {
    Floor();
    Rigidbody& lower = Crate("Lower", {0.0f, 0.5f, 0.0f});
    Rigidbody& upper = Crate("Upper", {0.0f, 2.5f, 0.0f});
    Step(60 * 3);
    EXPECT_NEAR(Height(lower), 0.5f, 0.02f);
    EXPECT_NEAR(Height(upper), 1.5f, 0.03f);
}

TEST_F(RigidbodyTest, BodiesFallThroughTriggers) {
    Floor().SetIsTrigger(true);
    Rigidbody& crate = Crate("Crate", {0.0f, 1.0f, 0.0f});
    Step(60);
    // The floor's underside is at y = -1, so the crate's centre has passed right through it.
    EXPECT_LT(Height(crate), -1.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayWithTheirObjectsAndCarryDynamicOnes) {
    Rigidbody& platform = Crate("Platform", Vec3::Zero);
    platform.Object().SetLocalScale({6.0f, 1.0f, 6.0f});
    platform.SetIsKinematic(true);
    // The platform's top is at 0.5, so the rider starts already resting on it, with its centre at
    // 1.
    Rigidbody& rider = Crate("Rider", {0.0f, 1.0f, 0.0f});
    Step(60);
    EXPECT_EQ(Height(platform), 0.0f);
    EXPECT_NEAR(Height(rider), 1.0f, 0.02f);

    for (int frame = 0; frame < 60; ++frame) {
        // The platform is driven by placing its object each frame, 0.01 higher every time. After
        // 60 frames it stands at 0.6, and contact alone must have lifted the rider from 1 to 1.6.
        platform.Object().SetPosition({0.0f, 0.01f * static_cast<float>(frame + 1), 0.0f});
        Step();
    }
    EXPECT_FLOAT_EQ(Height(platform), 0.6f);
    EXPECT_NEAR(Height(rider), 1.6f, 0.05f);
}

TEST_F(RigidbodyTest, SwitchingKinematicAtRunTimeReleasesAndHoldsTheBody) {
    Rigidbody& crate = Crate("Crate", {0.0f, 3.0f, 0.0f});
    crate.SetIsKinematic(true);
    Step(30);
    EXPECT_EQ(Height(crate), 3.0f);

    crate.SetIsKinematic(false);
    Step(30);
    const float released = Height(crate);
    EXPECT_LT(released, 2.5f);

    crate.SetIsKinematic(true);
    // Read before any step, so becoming kinematic must itself drop the falling speed.
    EXPECT_EQ(crate.Velocity(), Vec3::Zero);
    Step(30);
    EXPECT_EQ(Height(crate), released);
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloats) {
    Rigidbody& crate = Crate("Crate", {0.0f, 3.0f, 0.0f});
    crate.SetUseGravity(false);
    Step(30);
    EXPECT_EQ(Height(crate), 3.0f);
    crate.SetUseGravity(true);
    Step(30);
    EXPECT_LT(Height(crate), 3.0f);
}

TEST_F(RigidbodyTest, AForceActsDuringTheNextStepOnly) {
    Rigidbody& crate = Crate("Crate", Vec3::Zero);
    crate.SetUseGravity(false);
    crate.SetMass(2.0f);
    crate.AddForce({10.0f, 0.0f, 0.0f});
    StepPhysics();
    const float dt = runtime.GetClock().FixedDeltaTime();
    EXPECT_NEAR(crate.Velocity().x, 10.0f / 2.0f * dt, 1e-5f);
    StepPhysics();
    // Unchanged after a second step: the force was used up by the first, and without gravity
    // nothing else alters the speed.
    EXPECT_NEAR(crate.Velocity().x, 10.0f / 2.0f * dt, 1e-5f);
}

TEST_F(RigidbodyTest, TheCentreOfMassIsTheCollidersCentre) {
    GameObject& object = Place("Offset", {0.0f, 10.0f, 0.0f});
    SphereCollider& ball = object.AddComponent<SphereCollider>(0.5f, Vector3{2.0f, 0.0f, 0.0f});
    object.AddComponent<Rigidbody>();
    StepPhysics(5);
    // The object keeps its offset from the falling shape and does not turn.
    EXPECT_NEAR(ball.WorldCenter().x, 2.0f, 1e-5f);
    EXPECT_NEAR(object.Position().x, 0.0f, 1e-5f);
    EXPECT_LT(object.Position().y, 10.0f);
    // The ball has radius 0.5, so the object's own position lies 1.5 outside it and the second
    // probe finds nothing.
    EXPECT_THAT(At({2.0f, object.Position().y, 0.0f}), ElementsAre(&ball));
    EXPECT_THAT(At({0.0f, object.Position().y, 0.0f}), IsEmpty());
}

TEST_F(RigidbodyTest, ABodyWaitsForItsColliderAndLeavesItBehindWhenSwitchedOff) {
    GameObject& object = Place("Crate", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    StepPhysics(5);
    // Gravity is on, yet nothing falls: without a collider the body is not simulated.
    EXPECT_EQ(Height(body), 3.0f);
    EXPECT_EQ(body.AttachedCollider(), nullptr);

    BoxCollider& box = object.AddComponent<BoxCollider>();
    // The pairing is made as soon as the collider is added, before any step, and is visible from
    // both sides.
    EXPECT_EQ(body.AttachedCollider(), &box);
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    StepPhysics(5);
    const float fallen = Height(body);
    EXPECT_LT(fallen, 3.0f);

    body.SetEnabled(false);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    StepPhysics(5);
    EXPECT_EQ(Height(body), fallen);
    // Switching off the body removes only the motion; the collider stays where the fall ended and
    // queries still find it.
    EXPECT_THAT(At({0.0f, fallen, 0.0f}), ElementsAre(&box));
}

} // namespace
} // namespace Engine::Testing
