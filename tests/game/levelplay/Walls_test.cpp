#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/levelplay/WallController.h"
#include "game/scenes/GameContent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TrackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

// The game's own wall template, placed on its own in a world with physics.
class WallTest : public Engine::Testing::EngineTest {
protected:
    static void SetUpTestSuite() { content = GameContent::Load(VELMORA_CONTENT_DIR); }
    static void TearDownTestSuite() { content.reset(); }

    void SetUp() override {
        wall = runtime.Instantiate(content->WallTemplate(), wallPosition, Engine::IdentityRotation)
                   .GetComponent<WallController>();
        ASSERT_NE(wall, nullptr);
        ASSERT_GT(Bricks().size(), 1u);
        StepPhysics(2); // standing still
    }

    const std::vector<Engine::Ref<Engine::Rigidbody>>& Bricks() const { return wall->BrickRigidbodies(); }
    void StepPhysics(int steps = 1) { physics.StepPhysics(steps, FrameSeconds); }

    static constexpr Engine::Vector3 wallPosition{0.0f, 0.0f, 100.0f};
    static inline std::unique_ptr<GameContent> content;
    InstalledPhysics physics{runtime};
    WallController* wall = nullptr;
};

TEST_F(WallTest, BricksStandStillUntilTheWallBursts) {
    for (const auto& brick : Bricks()) {
        EXPECT_TRUE(brick->IsKinematic());
    }
    const Engine::Vector3 before = Bricks().back()->Object().Position();
    StepPhysics(50);
    EXPECT_EQ(Bricks().back()->Object().Position(), before);
}

// Which brick the ball touches: the corner one shows that the push comes from it and not from
// the middle of the wall.
struct TouchCase {
    std::string name;
    size_t brick;
};

void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class WallBurstTest : public WallTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(WallBurstTest, FreesEveryBrickAtOnceAndPushesThemAwayFromTheTouchedOneAStepLater) {
    // The ball touches the wall in a frame's update. A physics step comes every other frame
    // here, and none in the frame after the touch: a push that waited for the next frame
    // instead of the next step would come a step early.
    runtime.GetClock().SetFixedDeltaTime(2.0f * FrameSeconds);
    const Engine::GameObject& touched = Bricks()[GetParam().brick]->Object();
    const Engine::Vector3 centre = touched.Position();
    const int64_t stepsBefore = runtime.PhysicsStepCount();
    bool released = false;
    Spawn("Ball").On(Engine::Testing::Call::Update, [&](Engine::Testing::Probe&) {
        if (!released && runtime.PhysicsStepCount() > stepsBefore) {
            wall->HandleExplosion(touched);
            released = true;
        }
    });
    while (!released) {
        Step();
    }
    ASSERT_EQ(wall->FreedBricks().size(), Bricks().size());
    for (size_t i = 0; i < Bricks().size(); ++i) {
        EXPECT_FALSE(Bricks()[i]->IsKinematic());
        EXPECT_EQ(wall->FreedBricks()[i].velocity, Engine::Vec3::Zero);
    }

    StepPhysics(); // the step the push waits for
    for (const BrickBody& brick : wall->FreedBricks()) {
        EXPECT_EQ(brick.velocity, Engine::Vec3::Zero) << "pushed in the step the bricks were freed";
    }

    StepPhysics(); // the push
    for (size_t i = 0; i < Bricks().size(); ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        const Engine::Rigidbody& brick = *Bricks()[i];
        const Engine::Vector3 velocity = wall->FreedBricks()[i].velocity;
        EXPECT_GT(glm::length(velocity), 1.0f);
        EXPECT_GT(velocity.y, 0.0f) << "the push comes from below the touched brick";
        const float sideways = brick.Object().Position().x - centre.x;
        if (std::abs(sideways) >= 1.0f) { // beside the touched brick, not above it
            EXPECT_GT(velocity.x * sideways, 0.0f) << "not pushed away from the touched brick";
        }
    }
}

TEST_P(WallBurstTest, FreedBricksComeDownOnTheFloor) {
    const Engine::GameObject& touched = Bricks()[GetParam().brick]->Object();
    wall->HandleExplosion(touched);

    // The floor's top is at the wall's own height. A brick's centre stays at least half a brick
    // above it wherever the brick lies, unless it sinks in: watched wherever a brick cannot
    // be tipping over the floor's edge.
    const float halfBrick = content->Ingame().brickSize.y * 0.5f;
    const Engine::Vector3 inner = content->Ingame().trackPieceSize * 0.5f - Engine::Vector3(halfBrick);
    float lowestOverTheFloor = halfBrick;
    for (int step = 0; step < 250; ++step) { // five seconds
        StepPhysics();
        for (const auto& brick : Bricks()) {
            const Engine::Vector3 at = brick->Object().Position() - wallPosition;
            if (std::abs(at.x) < inner.x && std::abs(at.z) < inner.z) {
                lowestOverTheFloor = std::min(lowestOverTheFloor, at.y);
            }
        }
    }
    // A hard landing may dent the contact a little for a step.
    EXPECT_GT(lowestOverTheFloor, halfBrick - 0.15f) << "a brick sank into the floor";
    // Thrown straight up, the touched brick comes back down and lies on the floor.
    const Engine::Vector3 landed = touched.Position() - wallPosition;
    EXPECT_LT(std::abs(landed.x), inner.x);
    EXPECT_LT(std::abs(landed.z), inner.z);
    EXPECT_GT(landed.y, halfBrick - 0.05f);
    EXPECT_LT(landed.y, 2.0f);
}

// Freed bricks cost the physics world nothing: their bodies and colliders leave it. Soon after
// the burst every brick has come to rest on the floor or, having flown off it, was switched
// off on its way down.
TEST_P(WallBurstTest, FreedBricksRestOnTheFloorOrLeaveTheWorldOnceFallenOff) {
    const int collidersBefore = physics.World().LiveCounts().colliders;
    wall->HandleExplosion(Bricks()[GetParam().brick]->Object());
    StepPhysics(3);
    Engine::PhysicsWorld::Counts counts = physics.World().LiveCounts();
    EXPECT_EQ(counts.bodies, 0);
    EXPECT_EQ(counts.colliders, collidersBefore - static_cast<int>(Bricks().size()));

    StepPhysics(60 * 10);
    int resting = 0;
    for (size_t i = 0; i < Bricks().size(); ++i) {
        const Engine::GameObject& brick = Bricks()[i]->Object();
        if (brick.ActiveInHierarchy()) {
            EXPECT_TRUE(wall->FreedBricks()[i].resting) << "a brick still moving at " << brick.Position().y;
            EXPECT_GT(brick.Position().y, wallPosition.y) << "a brick below the floor";
            ++resting;
        }
    }
    EXPECT_GT(resting, 0) << "the bricks on the floor stay";
    counts = physics.World().LiveCounts();
    EXPECT_EQ(counts.bodies, 0);
    EXPECT_EQ(counts.colliders, collidersBefore - static_cast<int>(Bricks().size()));
}

// Bricks wholly behind the camera are out of its view for good: they are left where they are.
// Those the camera still sees fly.
TEST_P(WallBurstTest, BricksFallenBehindTheCameraAreLeftWhereTheyAre) {
    Engine::GameObject& cameraObject = runtime.CreateObject("Camera");
    cameraObject.AddComponent<Engine::Camera>().SetMain(true);
    cameraObject.SetPosition(wallPosition + Engine::Vector3(0.0f, 9.0f, 4.0f)); // over the wall's far side
    wall->HandleExplosion(Bricks()[GetParam().brick]->Object());
    std::vector<Engine::Vector3> before;
    for (const auto& brick : Bricks()) {
        before.push_back(brick->Object().Position());
    }
    StepPhysics(10);
    int flown = 0;
    for (size_t i = 0; i < Bricks().size(); ++i) {
        const Engine::Vector3 now = Bricks()[i]->Object().Position();
        if (now != before[i]) {
            ++flown;
        }
    }
    EXPECT_EQ(flown, 0) << "a brick behind the camera was moved";

    cameraObject.SetPosition(wallPosition +
                             Engine::Vector3(0.0f, 9.0f, -12.0f)); // behind the wall, looking at it
    wall->HandleExplosion(Bricks()[GetParam().brick]->Object());
    StepPhysics(10);
    for (size_t i = 0; i < Bricks().size(); ++i) {
        EXPECT_NE(Bricks()[i]->Object().Position(), before[i]) << "brick " << i << " in view did not fly";
    }
}

INSTANTIATE_TEST_SUITE_P(Bricks, WallBurstTest,
                         ::testing::Values(TouchCase{"BottomLeftCorner", 0}, TouchCase{"BottomMiddle", 2},
                                           TouchCase{"SecondRow", 6}),
                         Engine::Testing::CaseName());

} // namespace
} // namespace Velmora::Testing
