/*
 * Steps single bricks through Fly and Push without a scene and checks the motion that results.
 * Both calls change a plain BrickBody in place, so a test builds one, sets its velocity or spin,
 * advances it in fixed steps and reads the fields back. Free fall is held against the closed
 * formula, landings against the floor and the brick's own half sizes, and pushes against impulse
 * over mass.
 */
#include "game/levelplay/BrickFlight.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>

namespace Velmora::Testing {
namespace {

constexpr float step = 0.02f;
constexpr float floorTop = 0.0f;

BrickBody Brick(const Engine::Vector3& at, const Engine::Quaternion& rotation = Engine::IdentityRotation) {
    BrickBody brick;
    brick.position = at;
    brick.rotation = rotation;
    // Long along x, square in y and z: standing on an end puts the centre 1.0 above the floor,
    // lying on a side 0.5.
    brick.halfExtents = {1.0f, 0.5f, 0.5f};
    brick.mass = 10.0f;
    return brick;
}

// Flies the brick over the floor until it rests; the steps taken, or -1 past the limit.
int FlyToRest(BrickBody& brick, int limit, float* lowest = nullptr) {
    for (int i = 0; i < limit; ++i) {
        Fly(brick, floorTop, step, {});
        // Takes the minimum with what is already there, so the caller has to seed *lowest, as the
        // landing test does with the starting height.
        if (lowest != nullptr) {
            *lowest = std::min(*lowest, brick.position.y);
        }
        if (brick.resting) {
            return i + 1;
        }
    }
    return -1;
}

TEST(BrickFlightTest, WithoutAFloorABrickFallsUnderGravity) {
    BrickBody brick = Brick({0.0f, 10.0f, 0.0f});
    brick.velocity = {1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 50; ++i) {
        // 50 steps of 0.02 make one second. Damping is off because it would take speed away and
        // break the comparison with gravity times time.
        Fly(brick, std::nullopt, step, {.damping = 0.0f});
    }
    EXPECT_NEAR(brick.velocity.y, Engine::PhysicsWorld::Gravity.y * 1.0f, 1e-3f);
    EXPECT_NEAR(brick.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(brick.position.y, 10.0f + 0.5f * Engine::PhysicsWorld::Gravity.y, 0.15f);
    EXPECT_FALSE(brick.resting);
}

// Dropped flat, tilted on an edge, or thrown spinning and sliding: each lands without sinking
// into the floor, comes to rest within a few seconds and lies on a face.
struct LandingCase {
    const char* name;
    Engine::Quaternion rotation;
    Engine::Vector3 velocity;
    Engine::Vector3 spin;
};

class BrickLandingTest : public ::testing::TestWithParam<LandingCase> {};

TEST_P(BrickLandingTest, LandsAndComesToRestLyingOnAFace) {
    const LandingCase& c = GetParam();
    // A corner is at most sqrt(1 + 0.25 + 0.25), about 1.22, from the centre, so from height 3 the
    // brick starts clear of the floor in any rotation.
    BrickBody brick = Brick({0.0f, 3.0f, 0.0f}, c.rotation);
    brick.velocity = c.velocity;
    brick.spin = c.spin;
    float lowest = brick.position.y;
    ASSERT_GT(FlyToRest(brick, 250, &lowest), 0) << "still moving after five seconds";
    EXPECT_GT(lowest, 0.5f - 0.1f) << "sank into the floor";
    EXPECT_EQ(brick.velocity, Engine::Vec3::Zero);
    // On a face: one of its axes stands straight up, and its centre is that half size high.
    const glm::mat3 axes = glm::mat3_cast(brick.rotation);
    int upright = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Column `axis` is that brick axis in world space and its y the cosine of its angle to the
        // vertical, so 0.99 allows about 8 degrees. The sign is dropped because either of two
        // opposite faces may be down.
        if (std::abs(axes[axis].y) > 0.99f) {
            upright = axis;
        }
    }
    ASSERT_GE(upright, 0) << "resting on an edge or a corner";
    EXPECT_NEAR(brick.position.y, brick.halfExtents[upright], 0.05f);

    const BrickBody rested = brick;
    Fly(brick, floorTop, step, {});
    EXPECT_EQ(brick.position, rested.position) << "a brick at rest stays put";
}

INSTANTIATE_TEST_SUITE_P(
    Throws, BrickLandingTest,
    ::testing::Values(LandingCase{"Flat", Engine::IdentityRotation, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                      LandingCase{"OnAnEdge",
                                  glm::angleAxis(glm::radians(40.0f), Engine::Vector3(0, 0, 1)),
                                  {0.0f, 0.0f, 0.0f},
                                  {0.0f, 0.0f, 0.0f}},
                      LandingCase{
                          "SpinningAndSliding",
                          glm::angleAxis(glm::radians(70.0f), Engine::Vector3(1, 1, 0) / std::sqrt(2.0f)),
                          {4.0f, 3.0f, 2.0f},
                          {3.0f, -5.0f, 2.0f}}),
    [](const ::testing::TestParamInfo<LandingCase>& param) { return std::string(param.param.name); });

TEST(BrickFlightTest, APushThroughTheCentreThrowsAndOneOffItAlsoSpins) {
    const BrickFlightSettings settings;
    BrickBody straight = Brick({0.0f, 0.5f, 0.0f});
    Push(straight, {0.0f, 3000.0f, 0.0f}, straight.position, step, settings);
    // 3000 for 0.02 seconds is an impulse of 60, which gives a mass of 10 a speed of 6.
    EXPECT_NEAR(straight.velocity.y, 3000.0f * step / 10.0f, 1e-4f);
    EXPECT_EQ(straight.spin, Engine::Vec3::Zero);

    BrickBody turned = Brick({0.0f, 0.5f, 0.0f});
    Push(turned, {0.0f, 3000.0f, 0.0f}, turned.position + Engine::Vector3(1.0f, 0.0f, 0.0f), step, settings);
    EXPECT_NEAR(turned.velocity.y, straight.velocity.y, 1e-4f);
    // Arm (1, 0, 0) crossed with force (0, 3000, 0) gives (0, 0, 3000), a turn about positive z.
    EXPECT_GT(turned.spin.z, 0.0f) << "lifted at its right end, it turns about the forward axis";
    BrickBody fullyTurned = Brick({0.0f, 0.5f, 0.0f});
    BrickFlightSettings allTheTurn = settings;
    allTheTurn.spinShare = 1.0f;
    Push(fullyTurned, {0.0f, 3000.0f, 0.0f}, fullyTurned.position + Engine::Vector3(1.0f, 0.0f, 0.0f), step,
         allTheTurn);
    EXPECT_NEAR(turned.spin.z, settings.spinShare * fullyTurned.spin.z, 1e-3f);
}

} // namespace
} // namespace Velmora::Testing
