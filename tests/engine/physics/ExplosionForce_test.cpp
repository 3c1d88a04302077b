#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

constexpr float Strength = 3000.0f;
constexpr float Radius = 10.0f;

class ExplosionTest : public PhysicsTest {
protected:
    // A ball of radius 0.5 and mass 1 that only the explosion moves.
    Rigidbody& Ball(const Vector3& position) {
        GameObject& object = Place("Ball", position);
        object.AddComponent<SphereCollider>(0.5f);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }
    // The speed a force gives the ball in one step.
    float SpeedFrom(float force) const { return force * runtime.GetClock().FixedDeltaTime(); }
};

struct BlastCase {
    const char* name;
    Vector3 ballCenter; // the explosion is at the origin
    float upwardsModifier;
    float closestDistance; // from the origin to the ball's surface
    Vector3 direction;
};

const BlastCase BlastCases[] = {
    {"BeyondTheRadiusGetsNothing", {10.6f, 0.0f, 0.0f}, 0.0f, 10.1f, Vec3::Zero},
    {"NearGetsMuch", {2.5f, 0.0f, 0.0f}, 0.0f, 2.0f, Vec3::Right},
    {"FarGetsLittle", {0.0f, 0.0f, -7.5f}, 0.0f, 7.0f, -Vec3::Forward},
    // The lowered centre tilts the push upwards; the distance is still taken from the
    // explosion itself.
    {"LoweredCentreThrowsUpwards", {5.0f, 0.0f, 0.0f}, 3.0f, 4.5f, glm::normalize(Vector3{5.0f, 3.0f, 0.0f})},
    {"InsideTheBodyGetsTheFullForceUpwards", {0.0f, 0.2f, 0.0f}, 3.0f, 0.0f, Vec3::Up},
};

class Blast : public ExplosionTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Blast, PushesInTheNextStepByDistanceToTheClosestPoint) {
    const BlastCase& c = GetParam();
    Rigidbody& ball = Ball(c.ballCenter);
    ball.AddExplosionForce(Strength, Vec3::Zero, Radius, c.upwardsModifier);
    StepPhysics();
    const float falloff = std::max(0.0f, 1.0f - c.closestDistance / Radius);
    const Vector3 expected = c.direction * SpeedFrom(Strength * falloff);
    const Vector3 velocity = ball.Velocity();
    EXPECT_NEAR(velocity.x, expected.x, 1e-3f);
    EXPECT_NEAR(velocity.y, expected.y, 1e-3f);
    EXPECT_NEAR(velocity.z, expected.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Blast, ::testing::ValuesIn(BlastCases), CaseName{});

TEST_F(ExplosionTest, ActsForOneStepOnly) {
    Rigidbody& ball = Ball({5.0f, 0.0f, 0.0f});
    ball.AddExplosionForce(Strength, Vec3::Zero, Radius, 0.0f);
    StepPhysics();
    const Vector3 afterBlast = ball.Velocity();
    EXPECT_GT(afterBlast.x, 0.0f);
    StepPhysics(3);
    EXPECT_EQ(ball.Velocity(), afterBlast);
}

TEST_F(ExplosionTest, KinematicBodiesAreNotPushed) {
    Rigidbody& ball = Ball({2.0f, 0.0f, 0.0f});
    ball.SetIsKinematic(true);
    ball.AddExplosionForce(Strength, Vec3::Zero, Radius, 0.0f);
    StepPhysics();
    EXPECT_EQ(ball.Object().Position(), (Vector3{2.0f, 0.0f, 0.0f}));
}

// A wall that bursts like the game's: its bricks are released at once and blown apart from
// a task one physics step later.
Task BlowApart(std::vector<Rigidbody*> bricks, Vector3 center, const Runtime& runtime, int64_t& resumedAtStep,
               float& heightAtResume) {
    co_await WaitForPhysicsStep();
    resumedAtStep = runtime.PhysicsStepCount();
    heightAtResume = bricks.front()->Object().Position().y;
    for (Rigidbody* brick : bricks) {
        brick->AddExplosionForce(Strength, center, Radius, 3.0f);
    }
}

TEST_F(ExplosionTest, TasksWaitingForAPhysicsStepSeeItsResultAndPushTheStepAfter) {
    Rigidbody& touched = Ball({0.0f, 5.0f, 0.0f});
    Rigidbody& beside = Ball({2.0f, 5.0f, 0.0f});
    for (Rigidbody* brick : {&touched, &beside}) {
        brick->SetUseGravity(true);
        brick->SetIsKinematic(true);
    }
    Probe& wall = Spawn("Wall");
    Step();

    touched.SetIsKinematic(false);
    beside.SetIsKinematic(false);
    const int64_t releasedAt = runtime.PhysicsStepCount();
    int64_t resumedAtStep = -1;
    float heightAtResume = 0.0f;
    wall.StartTask(
        BlowApart({&touched, &beside}, touched.Object().Position(), runtime, resumedAtStep, heightAtResume));

    StepPhysics();
    const float dt = runtime.GetClock().FixedDeltaTime();
    // Resumed right after the first step, which only gravity drove.
    EXPECT_EQ(resumedAtStep, releasedAt + 1);
    EXPECT_NEAR(heightAtResume, 5.0f - 9.81f * dt * dt, 1e-5f);
    EXPECT_NEAR(touched.Velocity().y, -9.81f * dt, 1e-5f);
    EXPECT_EQ(beside.Velocity().x, 0.0f);

    StepPhysics();
    EXPECT_GT(touched.Velocity().y, 0.0f);
    EXPECT_GT(beside.Velocity().x, 0.0f);
    EXPECT_GT(beside.Velocity().y, 0.0f);
}

} // namespace
} // namespace Engine::Testing
